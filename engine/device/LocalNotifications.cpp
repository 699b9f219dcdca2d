/*
 * Plays the phone's part for local notifications, keeping channels, scheduled entries and
 * displayed entries in memory and mirroring them to a JSON file once a data folder is set. A sent
 * notification waits in the schedule until the clock reaches its fire time; Update then moves it
 * to the displayed list and tells listeners, or drops it if its channel is blocked or gone.
 * Changes are saved as they happen, so a later start can load them and deliver what came due in
 * between.
 */
#include "engine/device/LocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/LastingStorage.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

using nlohmann::json;

// Ids are counted up from 1; far beyond any phone's count, and far from overflowing when counted on.
constexpr std::int64_t MaxId = 1'000'000'000;

// A whole number of the file, of its kind and in range: a fraction, or a number beyond the field's type,
// would otherwise be converted with undefined behaviour. Throws naming the field.
std::int64_t WholeValue(const json& v, const char* field, std::int64_t min, std::int64_t max) {
    // The JSON library counts unsigned numbers as integers too, and reading one above the signed
    // maximum would wrap: 9223372036854775808 would turn negative and could slip past the range
    // check.
    const bool whole = v.is_number_integer() &&
                       !(v.is_number_unsigned() &&
                         v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!whole || v.get<std::int64_t>() < min || v.get<std::int64_t>() > max)
        throw std::runtime_error(fmt::format("\"{}\" must be a whole number from {} to {}, not {}", field, min, max,
                                             v.dump()));
    return v.get<std::int64_t>();
}

std::int64_t Whole(const json& j, const char* field, std::int64_t min, std::int64_t max) {
    return WholeValue(j.at(field), field, min, max);
}

int WholeInt(const json& j, const char* field, std::int64_t min = std::numeric_limits<int>::min(),
             std::int64_t max = std::numeric_limits<int>::max()) {
    return static_cast<int>(Whole(j, field, min, max));
}

json ChannelToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"lockScreenVisibility", static_cast<int>(c.lockScreenVisibility)}};
}

NotificationChannel ChannelFromJson(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.importance = static_cast<NotificationImportance>(WholeInt(j, "importance"));
    c.canBypassDnd = j.at("canBypassDnd").get<bool>();
    c.canShowBadge = j.at("canShowBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    const json& pattern = j.at("vibrationPattern");
    // A null has size 0 and would otherwise pass as an empty pattern.
    if (!pattern.is_array()) throw std::runtime_error("\"vibrationPattern\" must be an array");
    for (std::size_t i = 0; i < pattern.size(); ++i)
        c.vibrationPattern.push_back(
            WholeValue(pattern[i], "vibrationPattern", 0, std::numeric_limits<std::int64_t>::max()));
    c.lockScreenVisibility = static_cast<LockScreenVisibility>(WholeInt(j, "lockScreenVisibility"));
    return c;
}

// fireTimeText is derived from fireTime and not read back, so editing it in the file changes
// nothing.
json EntryToJson(const PhoneNotification& e) {
    const DeviceNotification& n = e.notification;
    return {{"id", e.id},
            {"channel", e.channel},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"intentData", n.intentData},
            {"fireTime", n.fireTime},
            {"fireTimeText", DeviceClock::Format(n.fireTime)},  // for people reading the file
            {"number", n.number},
            {"shouldAutoCancel", n.shouldAutoCancel}};
}

PhoneNotification EntryFromJson(const json& j) {
    PhoneNotification e;
    // Callers may give any id of their own (a hash, say); only the phone's counter stays below MaxId.
    e.id = WholeInt(j, "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    e.channel = j.at("channel").get<std::string>();
    DeviceNotification& n = e.notification;
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.at("smallIcon").get<std::string>();
    n.largeIcon = j.at("largeIcon").get<std::string>();
    n.intentData = j.at("intentData").get<std::string>();
    n.fireTime = Whole(j, "fireTime", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    n.number = WholeInt(j, "number");
    n.shouldAutoCancel = j.at("shouldAutoCancel").get<bool>();
    return e;
}

std::vector<PhoneNotification> EntriesFromJson(const json& list) {
    std::vector<PhoneNotification> out;
    for (const auto& item : list) out.push_back(EntryFromJson(item));
    return out;
}

template <typename T>
bool EraseId(std::vector<T>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const T& e) { return e.id == id; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// Without a running application there is no frame hook and the object's own clock is used, so
// Update must be called by hand for entries to fire.
LocalNotifications::LocalNotifications() {
    if (Application* app = Application::TryCurrent()) {
        appClock = &app->GetService<DeviceClock>();
        hookId = app->AddFrameHook(FrameStage::Input, [this] { Update(); });
    }
}

LocalNotifications::~LocalNotifications() {
    // The hook's lambda holds this, so it must be removed before the object goes; the application
    // may have ended earlier.
    if (hookId != 0)
        if (Application* app = Application::TryCurrent()) app->RemoveFrameHook(hookId);
}

DeviceClock& LocalNotifications::Clock() const { return appClock ? *appClock : ownClock; }

// Loading replaces whatever is in memory, so set the folder before registering or sending. An
// empty folder turns saving off and keeps the current state.
void LocalNotifications::SetDataFolder(const std::filesystem::path& folder) {
    stateFile = folder.empty() ? std::filesystem::path() : folder / FileName;
    if (!stateFile.empty()) Load();
}

// Registering an id again overwrites the channel where it stands, so its place in the list is
// kept.
void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) throw ArgumentError("channel", "A notification channel needs an id.");
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
    Save();
}

// Notifications already scheduled on the channel stay scheduled. When they come due, Deliver finds
// no channel and drops them, unless the id has been registered again by then.
void LocalNotifications::DeleteChannel(const std::string& channelId) {
    channels.erase(std::remove_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channelId; }),
                   channels.end());
    Save();
}

// The result points into the channel list, so do not hold it across a registration, deletion or
// load. Null means the id is unknown.
const NotificationChannel* LocalNotifications::GetChannel(const std::string& channelId) const {
    for (const auto& c : channels)
        if (c.id == channelId) return &c;
    return nullptr;
}

// Explicit ids share the same numbers, so the counter steps over those in use: with nextId 3 and
// ids 3 and 4 taken, it returns 5 and leaves nextId at 6. The new counter reaches the file with
// the save in Schedule.
int LocalNotifications::NewId() {
    auto used = [this](int id) {
        auto has = [id](const auto& list) {
            return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
        };
        return has(scheduled) || has(displayed);
    };
    while (used(nextId)) ++nextId;
    return nextId++;
}

int LocalNotifications::SendNotification(const DeviceNotification& notification, const std::string& channelId) {
    if (!GetChannel(channelId))
        throw InvalidOperationError("Notification channel '" + channelId + "' is not registered.");
    int id = NewId();
    Schedule({id, channelId, notification});
    return id;
}

void LocalNotifications::SendNotificationWithExplicitID(const DeviceNotification& notification,
                                                        const std::string& channelId, int id) {
    if (!GetChannel(channelId))
        throw InvalidOperationError("Notification channel '" + channelId + "' is not registered.");
    Schedule({id, channelId, notification});
}

void LocalNotifications::RemoveId(int id) {
    EraseId(scheduled, id);
    EraseId(displayed, id);
}

// Removing the id from both lists first means a resend replaces the earlier notification,
// scheduled or displayed. Entries are appended unsorted, and one whose fire time has passed goes
// out at the next Update.
void LocalNotifications::Schedule(PhoneNotification entry) {
    RemoveId(entry.id);
    scheduled.push_back(std::move(entry));
    Save();
}

void LocalNotifications::CancelScheduledNotification(int id) {
    if (EraseId(scheduled, id)) Save();
}

void LocalNotifications::CancelDisplayedNotification(int id) {
    if (EraseId(displayed, id)) Save();
}

void LocalNotifications::CancelAllScheduledNotifications() {
    scheduled.clear();
    Save();
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    displayed.clear();
    Save();
}

void LocalNotifications::CancelAllNotifications() {
    scheduled.clear();
    displayed.clear();
    Save();
}

// Unknown also covers ids that were cancelled, tapped away or dropped at delivery, as no trace of
// them is kept.
NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) const {
    auto has = [id](const auto& list) {
        return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
    };
    if (has(scheduled)) return NotificationStatus::Scheduled;
    if (has(displayed)) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

// The phone-wide switch must be on, the channel must exist and its importance must not be None.
// Deliver asks this at fire time and sending does not, so a block lifted before then costs no
// notification.
bool LocalNotifications::AreNotificationsEnabled(const std::string& channelId) const {
    const NotificationChannel* channel = GetChannel(channelId);
    return permitted && channel && channel->importance != NotificationImportance::None;
}

void LocalNotifications::SetNotificationsEnabled(bool value) {
    permitted = value;
    Save();
}

void LocalNotifications::TapNotification(int id) {
    auto it = std::find_if(displayed.begin(), displayed.end(), [id](const auto& e) { return e.id == id; });
    if (it == displayed.end()) return;
    // lastIntent tells this run what opened it, while launchIntent is what Save writes for the
    // next start. Both are copied before the erase below destroys the entry.
    lastIntent = *it;
    launchIntent = *it;
    if (it->notification.shouldAutoCancel) displayed.erase(it);
    Save();
}

void LocalNotifications::Update() {
    if (!scheduled.empty()) DeliverDue(true);
}

void LocalNotifications::DeliverDue(bool raise) {
    const std::int64_t now = Clock().NowTicks();
    // Earliest first; a listener may send or cancel, so look again after each one.
    while (true) {
        // With fire times 30, 10 and 20 and the clock at 25, the rounds deliver 10, then 20, then
        // find nothing due and leave 30. The strict comparison lets the earlier list entry win a
        // tie.
        auto due = scheduled.end();
        for (auto it = scheduled.begin(); it != scheduled.end(); ++it)
            if (it->notification.fireTime <= now &&
                (due == scheduled.end() || it->notification.fireTime < due->notification.fireTime))
                due = it;
        if (due == scheduled.end()) return;
        // The entry leaves the list before anyone is told: a listener may change the list, which
        // could invalidate the iterator, and the same entry must not be found again.
        PhoneNotification entry = std::move(*due);
        scheduled.erase(due);
        Deliver(std::move(entry), raise);
    }
}

void LocalNotifications::Deliver(PhoneNotification entry, bool raise) {
    // A blocked notification is lost, not postponed; the save records that it has left the
    // schedule.
    if (!AreNotificationsEnabled(entry.channel)) {
        Save();
        return;
    }
    EraseId(displayed, entry.id);
    displayed.push_back(entry);
    // Saved before listeners run, so the file already shows the delivery if one of them throws.
    Save();
    if (raise) OnNotificationReceived.Invoke(entry);
}

void LocalNotifications::Load() {
    channels.clear();
    scheduled.clear();
    displayed.clear();
    lastIntent.reset();
    launchIntent.reset();
    nextId = 1;
    permitted = true;
    std::error_code error;
    if (!std::filesystem::exists(stateFile, error)) return;
    try {
        std::ifstream in(stateFile);
        if (!in) throw std::runtime_error("cannot open it");
        json state = json::parse(in);
        for (const auto& c : state.at("channels")) channels.push_back(ChannelFromJson(c));
        scheduled = EntriesFromJson(state.at("scheduled"));
        displayed = EntriesFromJson(state.at("displayed"));
        nextId = WholeInt(state, "nextId", 1, MaxId);
        permitted = state.at("notificationsEnabled").get<bool>();
        // The saved intent comes back as lastIntent only. launchIntent stays empty, so the next
        // save clears it from the file and a later start is not reported as opened by the same
        // tap.
        if (!state.at("launchIntent").is_null()) lastIntent = EntryFromJson(state.at("launchIntent"));
    } catch (const std::exception& e) {
        // Some entries may have been read before the error, so the partial state is thrown away.
        // Returning without a save leaves the damaged file in place until a later change
        // overwrites it.
        Log::Error("LocalNotifications: the phone's state file '" + stateFile.string() + "' is damaged (" + e.what() +
                   "); starting with an empty phone.");
        channels.clear();
        scheduled.clear();
        displayed.clear();
        lastIntent.reset();
        nextId = 1;
        permitted = true;
        return;
    }
    // The intent opened this start only; what fired while the game was away is in the shade now.
    DeliverDue(false);
    // Needed even when nothing was due, because this write clears the used launch intent.
    Save();
}

void LocalNotifications::Save() const {
    if (stateFile.empty()) return;
    json state;
    state["version"] = 1;
    state["nextId"] = nextId;
    state["notificationsEnabled"] = permitted;
    state["channels"] = json::array();
    for (const auto& c : channels) state["channels"].push_back(ChannelToJson(c));
    state["scheduled"] = json::array();
    for (const auto& e : scheduled) state["scheduled"].push_back(EntryToJson(e));
    state["displayed"] = json::array();
    for (const auto& e : displayed) state["displayed"].push_back(EntryToJson(e));
    state["launchIntent"] = launchIntent ? EntryToJson(*launchIntent) : json(nullptr);

    // Written beside and renamed over, so a crash mid-write leaves the old state.
    std::filesystem::path temp = stateFile;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << state.dump(2) << '\n';
        if (!out) {
            Log::Error("LocalNotifications: cannot write the phone's state file '" + stateFile.string() + "'.");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, stateFile, error);
    if (error)
        Log::Error("LocalNotifications: cannot write the phone's state file '" + stateFile.string() +
                   "': " + error.message());
    else
        LastingStorage::Flush();
}

// Scheduled entries appear in the order they were sent, not by fire time.
std::string LocalNotifications::Listing() const {
    std::ostringstream out;
    out << "Notifications " << (permitted ? "allowed" : "not allowed") << "; device clock "
        << DeviceClock::Format(Clock().NowTicks()) << "\n";
    for (const auto& c : channels)
        out << fmt::format("channel  {}  \"{}\"  importance {}\n", c.id, c.name, static_cast<int>(c.importance));
    auto line = [&](const char* state, const PhoneNotification& e) {
        out << fmt::format("{}  #{}  {}  {}  \"{}\"  \"{}\"\n", state, e.id, e.channel,
                           DeviceClock::Format(e.notification.fireTime), e.notification.title, e.notification.text);
    };
    for (const auto& e : scheduled) line("scheduled", e);
    for (const auto& e : displayed) line("displayed", e);
    if (lastIntent) out << fmt::format("opened by #{}\n", lastIntent->id);
    return out.str();
}

}  // namespace Engine
