#pragma once
// DefaultPendingNotificationsSerializer: the pending-notifications file ("notifications.bin").
//
// Little-endian; a bool is one byte (0 or 1 written, any non-zero reads true); a string is its UTF-8
// byte length as a 7-bits-a-byte variable-length integer (low group first, high bit on every byte but
// the last), then the bytes.
//   version   1 byte (1 written; 0 means records have no data field; above 1 reads as 1)
//   count     int32
//   records   has id (bool), id (int32, if has id), title, body, subtitle, group, data (strings; a
//             missing one is written empty; data only from version 1), has badge (bool), badge (int32,
//             if has badge), delivery time (int64 ticks of 100 ns since 0001-01-01, local)
//
// Writing goes to a temporary file beside it, flushed to disk and renamed over the old one, so a failed
// or interrupted write leaves the previous file whole. A file that cannot be read as this layout (cut
// short, a count or length beyond its bytes, text that is not UTF-8, a folder in its place) is logged
// with the file and the offset, moved aside (never deleted), and read as no file. With an empty file
// name the bytes are kept in memory (an app without a data folder, tests).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plinth/LocalNotifications/IPendingNotificationsSerializer.h"

namespace Marlow::Plinth::LocalNotifications {

class DefaultPendingNotificationsSerializer : public IPendingNotificationsSerializer {
public:
    static constexpr std::uint8_t Version = 1;
    // A larger file is refused unread: a game keeps a handful of reminders.
    static constexpr std::uintmax_t MaxFileSize = 4 * 1024 * 1024;

    explicit DefaultPendingNotificationsSerializer(std::filesystem::path filename);

    void Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) override;
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(IGameNotificationsPlatform& platform) override;

    const std::filesystem::path& Filename() const { return filename; }

    // The layout on its own, for tests and tools. Encode writes the records of these notifications.
    static std::string Encode(const std::vector<std::shared_ptr<IGameNotification>>& notifications);
    // Throws std::runtime_error "at byte N: ..." when the bytes are not the layout.
    static std::vector<std::shared_ptr<IGameNotification>> Decode(const std::string& bytes,
                                                                   IGameNotificationsPlatform& platform);

private:
    std::filesystem::path filename;
    std::optional<std::string> memory;
};

}  // namespace Marlow::Plinth::LocalNotifications
