// GirlSFXPlayer plays the sounds its animation events name through the sound-effect manager.
#include "engine/core/Errors.h"
#include "Game/Girl/GirlSFXPlayer.h"
#include "tests/game-girl/GirlFixture.h"

namespace {

using Marlow::Plinth::SFX::SFXClip;
using Marlow::Plinth::SFX::SFXManager;

using GirlSFXPlayerTest = GirlFixture;

// Builds the argument of an event that names an asset. The path is stored unchecked, so a test can
// also pass one that doesn't exist.
Engine::AnimationEventArg AssetArg(const std::string& path) {
    Engine::AnimationEventArg arg;
    arg.kind = Engine::AnimationEventArg::Kind::Asset;
    arg.assetPath = path;
    return arg;
}

TEST_F(GirlSFXPlayerTest, APlaySoundEventPlaysItsClipOnTheManager) {
    auto* player = Engine::Entity::Create("Girl")->AddComponent<GirlSFXPlayer>();
    auto clip = Engine::Resources::Load<SFXClip>("SFX/Sparkle");
    ASSERT_TRUE(clip);
    ASSERT_NE(SFXManager::Instance(), nullptr);
    // Checked before the event, so that the same question answered with true afterwards can be put
    // down to the event.
    EXPECT_FALSE(SFXManager::Instance()->IsPlaying(clip));
    EXPECT_TRUE(player->OnAnimationEvent("PlaySound", AssetArg("SFX/Sparkle")));
    EXPECT_TRUE(SFXManager::Instance()->IsPlaying(clip));
    // The return value tells whether the receiver handled the function; AnimationEnded isn't this
    // component's, so it answers false.
    EXPECT_FALSE(player->OnAnimationEvent("AnimationEnded", {}));
}

TEST_F(GirlSFXPlayerTest, AnAssetThatIsNoSoundIsAnErrorNamingIt) {
    auto* player = Engine::Entity::Create("Girl")->AddComponent<GirlSFXPlayer>();
    // The event still counts as handled when its asset is wrong: the result is true and the
    // failure shows up in the log.
    EXPECT_TRUE(player->OnAnimationEvent("PlaySound", AssetArg("SFX/NoSuchSound")));
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "names 'SFX/NoSuchSound', which is no SFXClip"), 1);
    EXPECT_TRUE(player->OnAnimationEvent("PlaySound", {}));
    // The log keeps the first error, so the count goes from 1 to 2: an argument without any asset
    // is reported in the same words.
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "which is no SFXClip"), 2);
}

TEST_F(GirlSFXPlayerTest, WithoutAManagerItSaysWhatIsMissing) {
    auto clip = Engine::Resources::Load<SFXClip>("SFX/Sparkle");
    // Destroyed at once rather than with a later frame, because the next line already expects no
    // instance. The clip was loaded beforehand, while the manager still existed.
    Engine::Object::DestroyImmediate(SFXManager::Instance()->GetEntity());
    ASSERT_EQ(SFXManager::Instance(), nullptr);
    auto* player = Engine::Entity::Create("Girl")->AddComponent<GirlSFXPlayer>();
    EXPECT_THROW(player->PlaySound(clip), Engine::MissingReferenceError);
}

}  // namespace
