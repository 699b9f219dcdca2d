#pragma once
// GameNotificationsManager: schedules the game's local notifications and keeps them sensible across the
// app's trips to the background.
//
// With the default mode (QueueClearAndReschedule): notifications with a delivery time wait in
// PendingNotifications while the player plays (each frame, those whose time has passed expire); when the
// app goes to the background they are handed to the phone (badges numbered 1, 2, ... by time when none
// has one and AutoBadging is on; those due within MinimumNotificationTime dropped) and the ones marked
// Reschedule are written to "notifications.bin"; when it comes back everything the phone holds is
// cancelled and the saved ones still in the future are queued again.
//
// Created at start-up as a persistent singleton when the settings switch notifications on; it
// initialises itself when created. Application focus moves it between foreground and background.
// Before Initialize every operation is an InvalidOperationError "Must call Initialize first.".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plinth/LocalNotifications/GameNotificationsManagerOperatingMode.h"
#include "Plinth/LocalNotifications/GameNotificationsSettings.h"
#include "Plinth/LocalNotifications/IGameNotificationsPlatform.h"
#include "Plinth/LocalNotifications/IPendingNotificationsSerializer.h"
#include "Plinth/LocalNotifications/PendingNotification.h"
#include "Plinth/SingletonBehaviour.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace Marlow::Plinth::LocalNotifications {

class GameNotificationsManager : public SingletonBehaviour<GameNotificationsManager> {
public:
    static constexpr const char* DefaultFilename = "notifications.bin";
    static constexpr double MinimumNotificationTime = 2.0;  // seconds

    Engine::Event<const PendingNotification&> LocalNotificationDelivered;
    Engine::Event<const PendingNotification&> LocalNotificationExpired;

    IGameNotificationsPlatform* Platform() const { return platform.get(); }
    std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() { return pendingNotifications; }
    IPendingNotificationsSerializer* Serializer() const { return serializer.get(); }
    // Set before Initialize to keep the notifications elsewhere.
    void Serializer(std::unique_ptr<IPendingNotificationsSerializer> value) { serializer = std::move(value); }
    bool Initialized() const { return initialized; }
    // From the shared settings on every read.
    GameNotificationsManagerOperatingMode Mode() const;
    bool AutoBadging() const;

    // Creates the phone platform and the file serializer (in the data folder of the phone's service),
    // then comes to the foreground, which loads the file.
    void Initialize();
    std::shared_ptr<IGameNotification> CreateNotification();
    // Queued (given an id now when it has none) or handed to the phone, by Mode; the entry in
    // PendingNotifications, or null for a null notification.
    std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<IGameNotification>& notification);
    void SendNotification(const std::string& title, const std::string& body, Engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::optional<std::string>& channelId = std::nullopt, bool shouldAutoCancel = true,
                          const std::optional<std::string>& smallIcon = std::nullopt,
                          const std::optional<std::string>& largeIcon = std::nullopt,
                          std::optional<int> id = std::nullopt);
    void CancelNotification(int notificationId);
    void CancelAllNotifications();
    void DismissNotification(int notificationId);
    void DismissAllNotifications();
    std::shared_ptr<IGameNotification> GetLastNotification();
    // The other platform's permission request; there is none to ask on this one.
    Engine::Routine AskForIOSNotificationsAuthorizationRoutine();

    bool InForeground() const { return inForeground; }
    // The app's trips; focus changes call these, tests and the app's quit may too.
    void GoToBackground();
    void ComeToForeground();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void RequireInitialized() const;
    void OnNotificationReceived(std::shared_ptr<IGameNotification> delivered);

    bool inForeground = true;
    std::unique_ptr<IGameNotificationsPlatform> platform;
    std::vector<std::shared_ptr<PendingNotification>> pendingNotifications;
    std::unique_ptr<IPendingNotificationsSerializer> serializer;
    bool initialized = false;
    Engine::ListenerToken receivedToken = 0;
};

}  // namespace Marlow::Plinth::LocalNotifications
