#pragma once
// Registers the loaders of picture files with the asset database: ".svg" and ".png" paths load as
// Sprites (which are Textures) of the picture's design size, read from the file's header. Loaders are
// shared by every application; calling this again changes nothing. RenderService calls it when it is
// made; code that loads pictures before any RenderService exists (tools, tests) calls it first.
namespace Engine {

void RegisterRenderAssetLoaders();

}  // namespace Engine
