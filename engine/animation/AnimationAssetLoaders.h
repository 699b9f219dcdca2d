#pragma once
// Registers the loaders of animation files with the asset database: ".controller" paths load as
// AnimatorControllers and ".anim" paths as AnimationClips (both JSON, under content/animation). Loaders are
// shared by every application; calling this again changes nothing.
namespace Engine {

void RegisterAnimationAssetLoaders();

}  // namespace Engine
