/*
 * Moves the game's local notifications between a pending list in memory, the phone and a saved
 * file. Awake leads to Initialize, which builds the platform and the serializer and ends in
 * ComeToForeground. From then on focus changes alternate GoToBackground, which hands entries over
 * and saves some, with ComeToForeground, which rebuilds the list from what was saved. In between,
 * ScheduleNotification adds entries, and they leave by cancelling, by expiry in Update or by a
 * delivery reported to OnNotificationReceived. The flags of the operating mode choose the path at
 * these steps.
 */
#include "Plinth/LocalNotifications/GameNotificationsManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "Plinth/LocalNotifications/Android/AndroidNotificationsPlatform.h"
#include "Plinth/LocalNotifications/DefaultPendingNotificationsSerializer.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/device/LocalNotifications.h"

namespace Marlow::Plinth::LocalNotifications {

namespace {

using OperatingMode = GameNotificationsManagerOperatingMode;

// A 32-bit FNV-1a hash: any hash will do, the ids only need to differ between calls at different times.
std::uint32_t Hash32(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // The multiplication is unsigned, so overflow wraps modulo 2^32, as the hash needs.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

bool IsBlank(const std::optional<std::string>& s) {
    return !s || std::all_of(s->begin(), s->end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void GameNotificationsManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate must stop here: its Initialize would come to the foreground and, in the default
    // mode, cancel everything the phone holds.
    if (!IsSingletonInstance()) return;
    Initialize();
}

GameNotificationsManagerOperatingMode GameNotificationsManager::Mode() const {
    const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
    return settings ? settings->OperatingMode() : OperatingMode::QueueClearAndReschedule;
}

bool GameNotificationsManager::AutoBadging() const {
    const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
    return settings ? settings->AutoBadging() : true;
}

void GameNotificationsManager::Initialize() {
    if (initialized) throw Engine::InvalidOperationError("NotificationsManager already initialized.");
    const GameNotificationsSettings& settings = GameNotificationsSettings::RequireGlobalInstance();
    if (!settings.IsNotificationsActive())
        throw Engine::InvalidOperationError(
            "Game Notifications are not active. Either you've forgotten to activate them or you have code that "
            "shouldn't run.");
    // Set before ComeToForeground at the end, which returns at once while this is false.
    initialized = true;
    auto& phone = Engine::Application::Current().GetService<Engine::LocalNotifications>();
    platform = std::make_unique<Android::AndroidNotificationsPlatform>(settings, phone);
    pendingNotifications.clear();
    receivedToken = platform->NotificationReceived.AddListener(
        [this](std::shared_ptr<IGameNotification> delivered) { OnNotificationReceived(std::move(delivered)); });
    // A serializer set beforehand is kept. Otherwise the file goes beside the phone service's
    // state file; with no state file the path is empty and the bytes stay in memory.
    if (!serializer) {
        const std::filesystem::path folder = phone.StateFile().parent_path();
        serializer = std::make_unique<DefaultPendingNotificationsSerializer>(
            phone.StateFile().empty() ? std::filesystem::path() : folder / DefaultFilename);
    }
    ComeToForeground();
}

// Tests only the flag, which OnDestroy leaves true. After that the platform is null, so callers
// check it separately and do nothing or return null.
void GameNotificationsManager::RequireInitialized() const {
    if (!initialized) throw Engine::InvalidOperationError("Must call Initialize first.");
}

std::shared_ptr<IGameNotification> GameNotificationsManager::CreateNotification() {
    RequireInitialized();
    return platform ? platform->CreateNotification() : nullptr;
}

std::shared_ptr<PendingNotification> GameNotificationsManager::ScheduleNotification(
    const std::shared_ptr<IGameNotification>& notification) {
    RequireInitialized();
    if (!notification || !platform) return nullptr;
    // Only a timed notification can wait in the list. An untimed one goes to the phone at once
    // even in a queueing mode, and gets no id here.
    if (HasFlag(Mode(), OperatingMode::Queue) && notification->DeliveryTime()) {
        if (!notification->Id()) {
            const std::int32_t hash = static_cast<std::int32_t>(Hash32(Engine::DateTime::Now().CompactStamp()));
            // The absolute value; the one hash that has none in 32 bits becomes the largest id.
            int id = hash == INT32_MIN ? INT32_MAX : std::abs(hash);
            // Two made within one tick of the clock would share an id, and the phone would keep only the
            // last: step to the next id no pending notification holds.
            auto taken = [&](int candidate) {
                return std::any_of(pendingNotifications.begin(), pendingNotifications.end(),
                                   [&](const auto& p) { return p->Notification()->Id() == candidate; });
            };
            while (taken(id)) id = id == INT32_MAX ? 0 : id + 1;
            notification->Id(id);
        }
    } else {
        platform->ScheduleNotification(notification);
    }
    // Both paths end in the list, so an entry here may be waiting or already with the phone;
    // Scheduled tells them apart when the app goes to the background.
    pendingNotifications.push_back(std::make_shared<PendingNotification>(notification));
    return pendingNotifications.back();
}

void GameNotificationsManager::SendNotification(const std::string& title, const std::string& body,
                                                Engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                                bool reschedule, const std::optional<std::string>& channelId,
                                                bool shouldAutoCancel, const std::optional<std::string>& smallIcon,
                                                const std::optional<std::string>& largeIcon, std::optional<int> id) {
    std::shared_ptr<IGameNotification> notification = CreateNotification();
    if (!notification) return;
    if (id) notification->Id(id);
    notification->Title(title);
    notification->Body(body);
    const GameNotificationsSettings* settings = GameNotificationsSettings::GlobalInstance();
    std::optional<std::string> group = channelId;
    // A channel that is missing, empty or all white space falls back to the default channel's id,
    // and to no group when the settings name no default.
    if (IsBlank(group)) {
        const GameNotificationChannel* fallback = settings ? settings->DefaultNotificationChannel() : nullptr;
        group = fallback ? std::optional<std::string>(fallback->Id()) : std::nullopt;
    }
    notification->Group(group);
    notification->DeliveryTime(deliveryTime);
    // Only a missing icon falls back to the settings; an empty string passed by the caller is kept
    // as given.
    notification->SmallIcon(smallIcon ? smallIcon : (settings ? std::optional(settings->NotificationIconSmallName()) : std::nullopt));
    notification->LargeIcon(largeIcon ? largeIcon : (settings ? std::optional(settings->NotificationIconLargeName()) : std::nullopt));
    notification->ShouldAutoCancel(shouldAutoCancel);
    // One explicit badge among the pending entries turns off automatic numbering for all of them
    // in GoToBackground.
    if (badgeNumber) notification->BadgeNumber(badgeNumber);
    // The reschedule mark belongs to the pending entry, not to the notification, so it can be set
    // only once the entry exists.
    if (std::shared_ptr<PendingNotification> pending = ScheduleNotification(notification)) pending->Reschedule = reschedule;
}

void GameNotificationsManager::CancelNotification(int notificationId) {
    RequireInitialized();
    if (!platform) return;
    // The phone is told whether or not the id is in the list, since it may hold a notification the
    // list has already let go.
    platform->CancelNotification(notificationId);
    auto it = std::find_if(pendingNotifications.begin(), pendingNotifications.end(),
                           [&](const auto& p) { return p->Notification()->Id() == notificationId; });
    if (it != pendingNotifications.end()) pendingNotifications.erase(it);
}

void GameNotificationsManager::CancelAllNotifications() {
    RequireInitialized();
    if (!platform) return;
    platform->CancelAllScheduledNotifications();
    pendingNotifications.clear();
}

void GameNotificationsManager::DismissNotification(int notificationId) {
    RequireInitialized();
    if (platform) platform->DismissNotification(notificationId);
}

void GameNotificationsManager::DismissAllNotifications() {
    RequireInitialized();
    if (platform) platform->DismissAllDisplayedNotifications();
}

std::shared_ptr<IGameNotification> GameNotificationsManager::GetLastNotification() {
    RequireInitialized();
    return platform ? platform->GetLastNotification() : nullptr;
}

Engine::Routine GameNotificationsManager::AskForIOSNotificationsAuthorizationRoutine() { co_return; }

void GameNotificationsManager::Update() {
    if (pendingNotifications.empty() || !HasFlag(Mode(), OperatingMode::Queue)) return;
    const Engine::DateTime now = Engine::DateTime::Now();
    // Walks from the end so that an erase shifts only entries already visited. A time equal to now
    // waits for a later frame, as only earlier ones expire.
    for (std::size_t i = pendingNotifications.size(); i-- > 0;) {
        const std::optional<Engine::DateTime> when = pendingNotifications[i]->Notification()->DeliveryTime();
        if (!when || *when >= now) continue;
        // The copied pointer keeps the entry alive for the listeners after the erase; they see a
        // list without it.
        std::shared_ptr<PendingNotification> expired = pendingNotifications[i];
        pendingNotifications.erase(pendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
        LocalNotificationExpired.Invoke(*expired);
    }
}

void GameNotificationsManager::OnNotificationReceived(std::shared_ptr<IGameNotification> delivered) {
    // Deliveries that arrive in the background are ignored, and so are those whose id matches no
    // pending entry.
    if (!inForeground || !delivered) return;
    auto it = std::find_if(pendingNotifications.begin(), pendingNotifications.end(),
                           [&](const auto& p) { return p->Notification()->Id() == delivered->Id(); });
    if (it == pendingNotifications.end()) return;
    std::shared_ptr<PendingNotification> found = *it;
    pendingNotifications.erase(it);
    LocalNotificationDelivered.Invoke(*found);
}

void GameNotificationsManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        ComeToForeground();
    else
        GoToBackground();
}

void GameNotificationsManager::GoToBackground() {
    if (!initialized || !platform) return;
    inForeground = false;
    platform->OnBackground();
    // Read once, so the whole trip follows a single mode even though Mode looks at the settings on
    // each call.
    const OperatingMode mode = Mode();
    if (HasFlag(mode, OperatingMode::Queue)) {
        const Engine::DateTime soonest = Engine::DateTime::Now().AddSeconds(MinimumNotificationTime);
        for (std::size_t i = pendingNotifications.size(); i-- > 0;) {
            const auto& n = pendingNotifications[i]->Notification();
            // Entries the phone already holds are left out of the time check. For the others, with
            // a minimum of 2 seconds, one due in 1.5 seconds is dropped and one due in exactly 2
            // stays.
            if (n->Scheduled()) continue;
            if (n->DeliveryTime() && *n->DeliveryTime() < soonest)
                pendingNotifications.erase(pendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const bool anyBadge = std::any_of(pendingNotifications.begin(), pendingNotifications.end(),
                                          [](const auto& p) { return p->Notification()->BadgeNumber().has_value(); });
        const bool numbered = !anyBadge && AutoBadging();
        if (numbered) {
            std::stable_sort(pendingNotifications.begin(), pendingNotifications.end(),
                             [](const auto& a, const auto& b) {
                                 const auto ta = a->Notification()->DeliveryTime(), tb = b->Notification()->DeliveryTime();
                                 // Timed entries go before untimed ones, and two untimed ones
                                 // count as equal, which keeps the ordering strict. Times 10:05,
                                 // none, 10:01 become 10:01, 10:05, none, and the first two get
                                 // badges 1 and 2 if not yet scheduled.
                                 if (!ta || !tb) return ta.has_value() && !tb.has_value();
                                 return *ta < *tb;
                             });
            int badge = 1;
            for (auto& p : pendingNotifications)
                if (p->Notification()->DeliveryTime() && !p->Notification()->Scheduled()) p->Notification()->BadgeNumber(badge++);
        }
        for (std::size_t i = pendingNotifications.size(); i-- > 0;)
            if (!pendingNotifications[i]->Notification()->Scheduled())
                platform->ScheduleNotification(pendingNotifications[i]->Notification());
        // The numbers served only the hand-over. Left in place, they would count as explicit
        // badges on the next trip and stop numbering there. No caller's badge is lost, because
        // numbering runs only when no entry had one.
        if (numbered)
            for (auto& p : pendingNotifications)
                if (p->Notification()->DeliveryTime()) p->Notification()->BadgeNumber(std::nullopt);
    }
    // Must follow the hand-over, because both branches save only entries that are Scheduled. When
    // coming back clears the phone, only timed entries marked Reschedule are kept, and only if the
    // mode reschedules; otherwise everything the phone holds is saved.
    std::vector<std::shared_ptr<PendingNotification>> toSave;
    const bool clears = HasFlag(mode, OperatingMode::ClearOnForegrounding);
    for (const auto& p : pendingNotifications) {
        const auto& n = p->Notification();
        if (clears) {
            if (HasFlag(mode, OperatingMode::RescheduleAfterClearing) && p->Reschedule && n->Scheduled() && n->DeliveryTime())
                toSave.push_back(p);
        } else if (n->Scheduled()) {
            toSave.push_back(p);
        }
    }
    // Called even with an empty list, so that what an earlier trip saved is replaced.
    if (serializer) serializer->Serialize(toSave);
}

void GameNotificationsManager::ComeToForeground() {
    if (!initialized || !platform) return;
    inForeground = true;
    // The list is rebuilt from the saved notifications, so entries still in it are dropped first;
    // keeping them would list the saved ones twice.
    pendingNotifications.clear();
    platform->OnForeground();
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> loaded;
    if (serializer) loaded = serializer->Deserialize(*platform);
    const OperatingMode mode = Mode();
    const Engine::DateTime now = Engine::DateTime::Now();
    // Without clearing, the phone still holds these notifications, so they are only listed again;
    // scheduling them would hand them over a second time. Those already due are left out.
    if (!HasFlag(mode, OperatingMode::ClearOnForegrounding)) {
        if (loaded)
            for (const auto& n : *loaded)
                if (n->DeliveryTime() && *n->DeliveryTime() > now)
                    pendingNotifications.push_back(std::make_shared<PendingNotification>(n));
        return;
    }
    platform->CancelAllScheduledNotifications();
    if (!HasFlag(mode, OperatingMode::RescheduleAfterClearing) || !loaded) return;
    for (const auto& n : *loaded) {
        if (!n->DeliveryTime() || *n->DeliveryTime() <= now) continue;
        // Goes through ScheduleNotification, so the mode decides again between queue and phone.
        // The saved layout has no field for the reschedule mark, so it is set again here;
        // otherwise the notification would be saved for one trip only.
        if (std::shared_ptr<PendingNotification> pending = ScheduleNotification(n)) pending->Reschedule = true;
    }
}

void GameNotificationsManager::OnDestroy() {
    // The event belongs to the platform, so the listener, which captures this, is removed before
    // the platform is destroyed.
    if (platform) platform->NotificationReceived.RemoveListener(receivedToken);
    platform.reset();
    inForeground = false;
}

}  // namespace Marlow::Plinth::LocalNotifications
