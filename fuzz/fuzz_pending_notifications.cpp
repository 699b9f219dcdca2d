// The pending-notifications file ("notifications.bin"), read when the app comes to the foreground.
// Whatever it holds, reading either fails with an error or gives notifications whose saved bytes read back
// to themselves once the phone's blank values are in (a record without a badge reads as the blank
// record's badge 0, which is then saved).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "Plinth/LocalNotifications/Android/AndroidGameNotification.h"
#include "Plinth/LocalNotifications/DefaultPendingNotificationsSerializer.h"
#include "Plinth/LocalNotifications/IGameNotificationsPlatform.h"

namespace {

using namespace Marlow::Plinth::LocalNotifications;

// Reading only asks the platform for blank notifications.
class BlankPlatform : public IGameNotificationsPlatform {
public:
    std::shared_ptr<IGameNotification> CreateNotification() override {
        return std::make_shared<Android::AndroidGameNotification>();
    }
    void ScheduleNotification(const std::shared_ptr<IGameNotification>&) override {}
    void CancelNotification(int) override {}
    void DismissNotification(int) override {}
    void CancelAllScheduledNotifications() override {}
    void DismissAllDisplayedNotifications() override {}
    std::shared_ptr<IGameNotification> GetLastNotification() override { return nullptr; }
    void OnForeground() override {}
    void OnBackground() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::App();
    BlankPlatform platform;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<IGameNotification>> read;
    try {
        read = DefaultPendingNotificationsSerializer::Decode(bytes, platform);
    } catch (const std::runtime_error&) {
        return 0;
    }
    auto roundTrip = [&](const std::string& saved) {
        return DefaultPendingNotificationsSerializer::Encode(DefaultPendingNotificationsSerializer::Decode(saved, platform));
    };
    const std::string settled = roundTrip(DefaultPendingNotificationsSerializer::Encode(read));
    if (roundTrip(settled) != settled) std::abort();
    return 0;
}
