#pragma once
// Registers the loaders of picture files with the asset database: ".svg" and ".png" paths load as
// Sprites (which are Textures) of the picture's design size, read from the file's header. Loaders are
// shared by every application; calling this again changes nothing.
namespace Engine {

void RegisterRenderAssetLoaders();

}  // namespace Engine
