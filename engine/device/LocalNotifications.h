#pragma once
// LocalNotifications: the phone's local-notifications interface, simulated.
//
//   auto& phone = Application::Current().GetService<Engine::LocalNotifications>();
//   phone.SetDataFolder(dataFolder);                       // the app does this once
//   phone.RegisterChannel({"daily", "Daily", "Reminders"});
//   int id = phone.SendNotification(record, "daily");      // or SendNotificationWithExplicitID
//
// The simulated phone keeps channels, scheduled notifications (waiting for their fire time) and displayed
// ones (fired, in the shade). Each frame, at the input stage, every scheduled notification whose fire time
// has come by the DeviceClock is displayed and OnNotificationReceived is raised with it. Notifications whose
// time passed while the game was not running are displayed when the state is loaded, without the event.
//
// The phone's state lives in "notifications-device.json" in the data folder, rewritten at every change, so
// it survives restarts and a "gleam notifications" listing (Listing()) can show it. Without a data folder
// the phone lives in memory only. A damaged file logs an error naming it and the phone starts empty.
//
// The app is "opened from a notification" when the user taps a displayed one (TapNotification, the
// simulated user); GetLastIntent() then returns it, in this run and at the next start.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/DeviceNotification.h"
#include "engine/device/NotificationChannel.h"
#include "engine/events/Event.h"

namespace Engine {

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class LocalNotifications : public Service {
public:
    static constexpr const char* FileName = "notifications-device.json";

    LocalNotifications();
    ~LocalNotifications() override;
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    // Loads the phone's state from the file in this folder (an absent file is an empty phone); later
    // changes are written there. An empty path keeps the phone in memory.
    void SetDataFolder(const std::filesystem::path& folder);
    std::filesystem::path StateFile() const { return stateFile; }

    // Registers a channel, replacing one with the same id. An empty id is an ArgumentError.
    void RegisterChannel(const NotificationChannel& channel);
    void DeleteChannel(const std::string& channelId);
    const NotificationChannel* GetChannel(const std::string& channelId) const;
    const std::vector<NotificationChannel>& Channels() const { return channels; }

    // Schedules the record on a registered channel and returns its new id. A channel that is not
    // registered is an InvalidOperationError naming it.
    int SendNotification(const DeviceNotification& notification, const std::string& channelId);
    // The same with the caller's id; a notification already holding that id (scheduled or displayed) is
    // replaced, as phones do.
    void SendNotificationWithExplicitID(const DeviceNotification& notification, const std::string& channelId,
                                        int id);

    void CancelScheduledNotification(int id);
    void CancelDisplayedNotification(int id);
    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();
    void CancelAllNotifications();
    NotificationStatus CheckScheduledNotificationStatus(int id) const;

    // The notification that opened the app, if any.
    std::optional<PhoneNotification> GetLastIntent() const { return lastIntent; }

    // Raised, while the game runs, when a scheduled notification fires.
    Event<const PhoneNotification&> OnNotificationReceived;

    const std::vector<PhoneNotification>& Scheduled() const { return scheduled; }
    const std::vector<PhoneNotification>& Displayed() const { return displayed; }

    // The user's permission to show notifications (on by default). While off, due notifications are
    // dropped. A channel of importance None shows nothing either.
    bool AreNotificationsEnabled() const { return permitted; }
    bool AreNotificationsEnabled(const std::string& channelId) const;
    void SetNotificationsEnabled(bool value);

    // The simulated user taps a displayed notification: it becomes the intent that opened the app (also at
    // the next start) and leaves the shade when it auto-cancels. An unknown id does nothing.
    void TapNotification(int id);

    // Fires due notifications; the frame hook calls this, tests may too.
    void Update();

    // One line per channel, scheduled and displayed notification, for "gleam notifications".
    std::string Listing() const;

private:
    void Schedule(PhoneNotification entry);
    void RemoveId(int id);
    void Deliver(PhoneNotification entry, bool raise);
    void DeliverDue(bool raise);
    void Load();
    void Save() const;
    int NewId();

    DeviceClock& Clock() const;

    std::vector<NotificationChannel> channels;
    std::vector<PhoneNotification> scheduled;
    std::vector<PhoneNotification> displayed;
    std::optional<PhoneNotification> lastIntent;
    std::optional<PhoneNotification> launchIntent;  // kept in the file for the next start
    std::filesystem::path stateFile;
    int nextId = 1;
    bool permitted = true;
    int hookId = 0;
    DeviceClock* appClock = nullptr;
    mutable DeviceClock ownClock;  // when no application runs
};

}  // namespace Engine
