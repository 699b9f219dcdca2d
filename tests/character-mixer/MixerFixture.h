/*
 * Builds entity hierarchies in code and registers them as templates, so that mixer tests need no
 * stored models. A bone table feeds the skeleton builder, which serves both the rig template and
 * the parts; a recipe table then decides which bones a part skins to and how many materials it
 * has. The fixture's setup registers the templates first, writes settings, controller and clips
 * into a temporary folder, and points resource loading at that folder last. Tests then make a
 * character, add parts to it by template, and read refusals as exception messages.
 */
#pragma once
// A small rig and parts for it, as templates, over a content folder of the test's own (the mixer's
// settings, an animation controller with a half-second "Wave").
//
// The rig: TestRig / Hips / Spine / Head, with Spine / ArmL beside the head. Each part template carries
// its own copy of that skeleton and a skinned mesh of one quad per bone it uses, each quad wholly on its
// bone. "Test/Hat" uses a bone "Crown" that only its own skeleton has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CharacterMixer/MixerCharacter.h"
#include "CharacterMixer/MixerPart.h"
#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/TempContent.h"

namespace MixerTest {

using Marlow::CharacterMixer::MixerCharacter;
using Marlow::CharacterMixer::MixerPart;
using Marlow::CharacterMixer::MixerPartType;

struct Bone {
    const char* name;
    const char* parent;  // "" for the skeleton's root
    glm::vec3 local;
};
// Parents must come before their children, since the builder looks each parent up among the bones
// already made. Added up from the root, Hips stands at (0, 0, 0), Spine at (0, 1, 0), Head at (0,
// 2, 0) and ArmL at (-1, 1, 0).
inline const std::vector<Bone> Skeleton = {
    {"Hips", "", {0, 0, 0}}, {"Spine", "Hips", {0, 1, 0}}, {"Head", "Spine", {0, 1, 0}}, {"ArmL", "Spine", {-1, 0, 0}}};

// Builds the skeleton under parent; its transforms by name.
inline std::map<std::string, Engine::Transform*> BuildSkeleton(Engine::Transform* parent,
                                                               const char* extraBone = nullptr) {
    std::map<std::string, Engine::Transform*> bones;
    for (const Bone& bone : Skeleton) {
        // An empty parent name hangs the bone on the given parent; a name not built yet makes at()
        // throw.
        Engine::Transform* under = bone.parent[0] ? bones.at(bone.parent) : parent;
        Engine::Transform* t = Engine::Entity::Create(bone.name, under)->GetTransform();
        t->localPosition = bone.local;
        bones[bone.name] = t;
    }
    if (extraBone) {
        Engine::Transform* t = Engine::Entity::Create(extraBone, bones.at("Head"))->GetTransform();
        t->localPosition = {0, 0.5f, 0};
        bones[extraBone] = t;
    }
    return bones;
}

// The order of bones is also the order of quads and of bone indices: the bone at index i owns
// vertices 4i to 4i + 3.
struct PartRecipe {
    std::string name;
    MixerPartType type;
    std::vector<std::string> bones;
    int materials = 1;
    Engine::Color color{1, 1, 1, 1};
};

inline Engine::Entity* BuildPart(Engine::Transform* parent, const PartRecipe& recipe) {
    Engine::Entity* root = Engine::Entity::Create(recipe.name, parent);
    root->AddComponent<MixerPart>()->PartType = recipe.type;
    const bool needsCrown = std::find(recipe.bones.begin(), recipe.bones.end(), "Crown") != recipe.bones.end();
    auto skeleton = BuildSkeleton(root->GetTransform(), needsCrown ? "Crown" : nullptr);
    Engine::Entity* meshEntity = Engine::Entity::Create(recipe.name + " Mesh", root->GetTransform());
    auto* renderer = meshEntity->AddComponent<Engine::SkinnedMeshRenderer>();
    std::vector<Engine::Transform*> bones;
    auto mesh = std::make_shared<Engine::SkinnedMesh>();
    mesh->name = recipe.name;
    for (std::size_t i = 0; i < recipe.bones.size(); ++i) {
        Engine::Transform* bone = skeleton.at(recipe.bones[i]);
        bones.push_back(bone);
        renderer->bones.emplace_back(bone);
        // The bone's world position is used directly as a mesh-space position, which holds while
        // the part is built at the origin without rotation or scale.
        const glm::vec3 at = bone->position();
        const int first = static_cast<int>(mesh->mesh.vertices.size());
        for (glm::vec3 corner : {glm::vec3(-0.25f, -0.25f, 0), glm::vec3(-0.25f, 0.25f, 0), glm::vec3(0.25f, 0.25f, 0),
                                 glm::vec3(0.25f, -0.25f, 0)}) {
            mesh->mesh.vertices.push_back(at + corner);
            // The weight's index points into the renderer's bones and the bind poses, so all three
            // must follow the recipe's order.
            mesh->boneWeights.push_back(Engine::BoneWeight::One(static_cast<int>(i)));
        }
        for (int k : {0, 1, 2, 0, 2, 3}) mesh->mesh.triangles.push_back(first + k);
    }
    // One sub-mesh per material, the last one taking the rest of the quads.
    const int quads = static_cast<int>(recipe.bones.size());
    // Body has three quads and two materials: sub-mesh 0 takes quad 0 as {0, 6, 0, 4} and sub-mesh
    // 1 takes quads 1 and 2 as {6, 12, 4, 8}, that is index start and count, then vertex start and
    // count. The second bound prevents empty sub-meshes when materials outnumber quads.
    for (int m = 0; m < recipe.materials && m < quads; ++m) {
        const int end = m == recipe.materials - 1 ? quads : m + 1;
        mesh->subMeshes.push_back({m * 6, (end - m) * 6, m * 4, (end - m) * 4});
    }
    mesh->bindPoses = Engine::SkinnedMesh::BindPosesOf(bones, *meshEntity->GetTransform());
    renderer->rootBone = skeleton.at("Hips");
    renderer->SetSharedMesh(mesh);
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (int m = 0; m < recipe.materials; ++m) {
        auto material = std::make_shared<Engine::Material>(recipe.name + " " + std::to_string(m));
        material->color = recipe.color;
        materials.push_back(material);
    }
    renderer->SetSharedMaterials(materials);
    return root;
}

// Some entries are matched for particular cases: HairRed and HairTwoTone differ in material count,
// and Shirt and Scarf share a type of which a character may have several.
inline const std::vector<PartRecipe> Parts = {
    {"HairRed", MixerPartType::Hair, {"Head"}, 1, {1, 0, 0, 1}},
    {"HairBlue", MixerPartType::Hair, {"Head"}, 1, {0, 0, 1, 1}},
    {"HairTwoTone", MixerPartType::Hair, {"Head", "Spine"}, 2, {0, 1, 0, 1}},
    {"Body", MixerPartType::Body, {"Hips", "Spine", "ArmL"}, 2},
    {"Shirt", MixerPartType::ClothesTop, {"Spine", "ArmL"}, 2},
    {"Scarf", MixerPartType::ClothesTop, {"Spine"}},
    {"Hat", MixerPartType::AccHat, {"Head", "Crown"}},
    {"Stray", MixerPartType::AccHands, {"ArmL"}},  // left out of the rig's list of parts
};

// The character's rig bone of this name.
inline Engine::Transform* RigBone(MixerCharacter& character, const std::string& name) {
    return character.BonesWithNames().at(name).Get();
}

class MixerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterAnimationAssetLoaders();
        Engine::Templates::Register("Test/TestRig", [](Engine::Transform* parent) {
            Engine::Entity* rig = Engine::Entity::Create("TestRig", parent);
            rig->AddComponent<MixerPart>()->PartType = MixerPartType::Rig;
            BuildSkeleton(rig->GetTransform());
            return rig;
        });
        for (const PartRecipe& recipe : Parts)
            Engine::Templates::Register("Test/" + recipe.name,
                                        [recipe](Engine::Transform* parent) { return BuildPart(parent, recipe); });
        content.WriteAsset("CharacterMixerSettings",
                           R"({"type": "CharacterMixerSettings", "saveDestionationFolder": "Characters",
            "rigTypes": [{"rig": "Test/TestRig", "runtimeAnimatorController": "animation/Test.controller",
              "partsForRig": ["Test/HairRed", "Test/HairBlue", "Test/HairTwoTone", "Test/Body", "Test/Shirt",
                              "Test/Scarf", "Test/Hat"]}]})");
        std::filesystem::create_directories(content.Root() / "animation");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement. Wave leaves for Idle at 1.2 of its clip, which is 0.6 seconds for a clip of
        // 0.5, so Wave is still the current state when its clip reaches the end.
        std::ofstream(content.Root() / "animation" / "Test.controller") << R"({
            "parameters": [{"name": "Wave", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
              {"name": "Idle", "clip": "animation/Idle.anim", "loop": true},
              {"name": "Wave", "clip": "animation/Wave.anim", "transitions": [{"to": "Idle", "exitTime": 1.2}]}],
              "anyStateTransitions": [{"to": "Wave", "conditions": [{"parameter": "Wave"}]}]}]})";
        std::ofstream(content.Root() / "animation" / "Idle.anim") << R"({"length": 2, "tracks": []})";
        // The path starts at TestRig because the animator sits on the character above it. Only the
        // height changes: 0, up to 1 at 0.25 seconds, then back to 0.
        std::ofstream(content.Root() / "animation" / "Wave.anim") << R"({"length": 0.5, "tracks": [
            {"path": "TestRig/Hips/Spine/ArmL", "property": "localPosition",
             "keys": [{"time": 0, "value": [-1, 0, 0]}, {"time": 0.25, "value": [-1, 1, 0]}, {"time": 0.5, "value": [-1, 0, 0]}]}]})";
        Engine::Resources::SetContentRoot(content.Root());
    }

    Engine::Ref<Engine::Template> Template(const std::string& name) {
        return Engine::Resources::Load<Engine::Template>("Test/" + name);
    }

    // A character of the rig alone; with an animator playing the test controller when asked.
    MixerCharacter* MakeCharacter(bool withAnimator = true) {
        Engine::Entity* root = Engine::Entity::Create("Girl");
        root->GetTransform()->localPosition = {3, 0, 0};
        Engine::Instantiate(Template("TestRig"), root->GetTransform());
        if (withAnimator)
            root->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(
                Engine::Resources::Load<Engine::AnimatorController>("animation/Test.controller"));
        // Added last, because the mixer counts the animators as soon as it is added and logs an
        // error if the count is not 1.
        return root->AddComponent<MixerCharacter>();
    }

    // Runs the call, which must throw; returns its message.
    template <typename F>
    static std::string Failure(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        // Marks the test failed without stopping it; the empty string returned then fails a
        // caller's comparison with a message too.
        ADD_FAILURE() << "no failure";
        return {};
    }

    // Declared before the application, so it is destroyed after it and the folder outlasts the
    // engine.
    TempContent content;
    Engine::Application app;
};

}  // namespace MixerTest
