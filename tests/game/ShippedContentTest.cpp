#include <gtest/gtest.h>

#include "Plinth/ResourceableAssets/ResourceLocator.h"
#include "Game/GleamGame.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

// The shipped locator's addresses are the game's inventory items with pictures: it loads once the game is registered.
TEST(ShippedContentTest, TheResourceLocatorLoadsWithoutErrors) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    Engine::LogCapture log;
    RegisterGleam(app);
    EXPECT_NE(Marlow::Plinth::ResourceableAssets::ResourceLocator::GlobalInstance(), nullptr);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.message;
}

}  // namespace
