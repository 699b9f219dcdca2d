/*
 * Lets a test drive the notifications manager through focus changes and frames at a known time.
 * SetUp prepares the folders, and the test then calls Start, which writes the settings and builds
 * the application and the manager. Phone and Clock look up services of that application, so they
 * need a Start first. A later Start replaces the application but keeps the folders, so a saved
 * file carries over.
 */
#pragma once
// A headless application over a temporary content folder with notification settings of the test's own,
// the simulated phone pinned to 2030-05-01 10:00, and a data folder for the pending-notifications file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Plinth/LocalNotifications/GameNotificationsManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/LocalNotifications.h"
#include "tests/support/TempContent.h"

class NotificationsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        content.WriteAsset("Data/Notification Channels/Main",
                           R"({"type": "GameNotificationChannel", "id": "main", "channelName": "Main", "description": "Everything"})");
        data = content.Root() / "data";
        std::filesystem::create_directories(data);
    }
    void TearDown() override { app.reset(); }

    // Settings with this operating mode (and notifications on unless said), then a new application whose
    // start-up makes the manager.
    void Start(const std::string& mode = "QueueClearAndReschedule", bool active = true) {
        content.WriteAsset("GameNotificationsSettings", R"({"type": "GameNotificationsSettings", "isNotificationsActive": )" +
                                                            std::string(active ? "true" : "false") +
                                                            R"(, "operatingMode": ")" + mode + R"(",
            "defaultNotificationChannel": "Data/Notification Channels/Main",
            "channelsToRegister": ["Data/Notification Channels/Main"]})");
        // Destroys the old application before the next is built; assigning directly would have
        // both alive for a moment.
        app.reset();
        app = std::make_unique<Engine::Application>();
        // The folders and the clock are set before the manager is made, because it reads its
        // settings and the saved file as it starts.
        Engine::Resources::SetContentRoot(content.Root());
        Phone().SetDataFolder(data);
        Clock().Set(Engine::DeviceClock::Ticks(2030, 5, 1, 10, 0, 0));
        manager = Marlow::Plinth::LocalNotifications::GameNotificationsManager::CreateIfDoesntExist(true);
    }

    Engine::LocalNotifications& Phone() { return app->GetService<Engine::LocalNotifications>(); }
    Engine::DeviceClock& Clock() { return app->GetService<Engine::DeviceClock>(); }
    // Fractions work too: 1.0 / 3600.0 is one second from now.
    Engine::DateTime InHours(double hours) const { return Engine::DateTime::Now().AddHours(hours); }
    std::filesystem::path File() const { return data / "notifications.bin"; }

    TempContent content;
    std::filesystem::path data;
    std::unique_ptr<Engine::Application> app;
    // Null until the first Start, and set anew by each one.
    Marlow::Plinth::LocalNotifications::GameNotificationsManager* manager = nullptr;
};
