// The phone's state file ("notifications-device.json" in the data folder): channels, scheduled and shown
// notifications, read at start-up. Whatever it holds, the phone starts (empty when the file is damaged),
// lists what it holds, and starts again from what it wrote back.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/device/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::App();
    const std::filesystem::path folder = Fuzz::ScratchFolder() / "phone";
    Fuzz::WriteFile(folder / Engine::LocalNotifications::FileName, data, size);
    Engine::LocalNotifications phone;
    phone.SetDataFolder(folder);
    phone.Listing();
    Engine::LocalNotifications again;
    again.SetDataFolder(folder);
    again.Listing();
    return 0;
}
