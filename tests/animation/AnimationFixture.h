/*
 * Sets up the world the animation tests run in and records the events they cause. SetUp registers
 * the loaders, points Resources at a temporary folder and builds the entity tree; a test then
 * writes its files and calls Animate, which loads the controller and adds the animator. Files must
 * be written before the load that reads them, clips before the controller that names them. Track
 * paths in the clips are relative to the girl, as in "Hand/Brush".
 */
#pragma once
// A content folder of small controller and clip files written by the test, an application on it, and a
// girl-like entity tree: Girl / Hand / Brush (a SpriteRenderer) and Girl / Icon (a UI image).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/prefs/TempFolder.h"

// Records every animation event it is offered, and handles those whose function it knows.
class EventRecorder : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    struct Call {
        std::string function;
        Engine::AnimationEventArg arg;
        // The frame count at the moment of the call, which lets tests check timing to the frame.
        long long frame;
    };
    // Tests replace this list to make the recorder decline an event; a declined event is not
    // recorded.
    std::vector<std::string> known = {"Hit", "Step", "AnimationEnded", "PlaySound", "SetTriggerOnRig", "Count"};
    std::vector<Call> calls;

    bool OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) override {
        for (const auto& k : known)
            if (k == function) {
                calls.push_back({function, arg, Engine::Time::frameCount()});
                return true;
            }
        return false;
    }
    std::vector<std::string> Functions() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.function);
        return out;
    }
};

class AnimationFixture : public ::testing::Test {
protected:
    // A derived fixture with its own SetUp must call this one before it uses the girl or writes a
    // file, since the pointers are null and the folders absent until then.
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterAnimationAssetLoaders();
        Engine::RegisterRenderAssetLoaders();
        std::filesystem::create_directories(root / "animation");
        std::filesystem::create_directories(root / "art");
        Engine::Resources::SetContentRoot(root.Path());
        girl = Engine::Entity::Create("Girl");
        hand = Engine::Entity::Create("Hand", girl->GetTransform());
        brush = Engine::Entity::Create("Brush", hand->GetTransform())->AddComponent<Engine::SpriteRenderer>();
        icon = Engine::Entity::CreateUI("Icon", girl->GetTransform())->AddComponent<Engine::UI::Image>();
    }

    void Write(const std::string& path, const std::string& text) { WriteBytes(root / path, text); }

    // An animator on the girl playing this controller file (written first).
    Engine::Animator* Animate(const std::string& controllerPath) {
        auto* animator = girl->AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(Engine::Resources::Load<Engine::AnimatorController>(controllerPath));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer.
        EXPECT_TRUE(animator->runtimeAnimatorController()) << controllerPath;
        return animator;
    }

    bool InState(Engine::Animator* animator, const std::string& name, int layer = 0) {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(name);
    }

    // Members are destroyed in reverse order, so the application goes before the folder its
    // content root points to.
    TempFolder root;
    Engine::Application app;
    // These pointers own nothing; a test that destroys the girl must not follow them afterwards.
    Engine::Entity* girl = nullptr;
    Engine::Entity* hand = nullptr;
    Engine::SpriteRenderer* brush = nullptr;
    Engine::UI::Image* icon = nullptr;
};
