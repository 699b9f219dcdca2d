#pragma once
// The board's templates, registered with the running application:
//   "Tiles/<Type>" (TileTemplatePath): a GameTile of that type, its picture (content/art/tiles/<Type>.svg)
//       on a child SpriteRenderer "Picture" scaled to a tile one unit across, drawn above the tray;
//   "Tiles/ColumnCollider": a ColumnCollider with a BoxCollider spanning local y 0 to 1, centred in
//       x and z, which the board scales to cover a column's stack.
// TilesSettings names these paths, so they are registered before that asset is first loaded.
#include <string>

#include "Game/Tiles/TileType.h"

inline constexpr const char* ColumnColliderTemplatePath = "Tiles/ColumnCollider";
// The sorting order of tile pictures: above the tray and its hints.
inline constexpr int TileSortingOrder = 10;

// "Tiles/Lipstick" for TileType::Lipstick.
std::string TileTemplatePath(TileType type);

// Registers one template per tile kind and the column template; calling it again changes nothing.
void RegisterTileTemplates();
