/*
 * Stores pending notifications as bytes: a version, a 32-bit count, then the records back to back
 * with no separators, so Encode and Decode must keep the same field order. Serialize encodes
 * everything first, then keeps the bytes in memory when there is no filename, or replaces the file
 * by way of a temporary one. Deserialize checks the file's type and size before Decode walks it
 * with a Reader, which reports bad input by throwing. For a file, that becomes a log entry and an
 * attempt to move the file aside; for bytes in memory, the exception reaches the caller.
 */
#include "Plinth/LocalNotifications/DefaultPendingNotificationsSerializer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "Plinth/LocalNotifications/IGameNotificationsPlatform.h"
#include "engine/core/LastingStorage.h"
#include "engine/core/Log.h"
#include "engine/prefs/DamagedStoreBackup.h"

namespace Marlow::Plinth::LocalNotifications {

namespace {

// The smallest record: no id, five empty strings, no badge, the time.
constexpr std::size_t MinRecordSize = 1 + 5 + 1 + 8;

// Writes the lowest byte first whatever the host's byte order: -2 becomes FE FF FF FF. The
// unsigned copy keeps the shifts free of sign bits.
void PutInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}
void PutInt64(std::string& out, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}
// The length goes first in groups of 7 bits, lowest group first, with the high bit set when more
// follow: 300 is written as AC 02. The do-while gives an empty string its one zero byte. None is
// written like an empty string, so it loads as empty.
void PutString(std::string& out, const std::optional<std::string>& s) {
    const std::string& text = s ? *s : std::string();
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t byte = length & 0x7F;
        length >>= 7;
        if (length) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length);
    out += text;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 means it cannot start a character. For E2 82
        // AC, n is 3, the mask 0x7F >> 3 leaves 2, and the two following bytes bring cp to 0x20AC.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // No over-long forms, surrogates or values past the last code point.
        if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// A cursor that checks what is left before each read. It holds the bytes by reference, so they
// must outlive it.
class Reader {
public:
    explicit Reader(const std::string& b) : bytes(b) {}
    std::size_t Offset() const { return at; }
    std::size_t Left() const { return bytes.size() - at; }

    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const {
        throw std::runtime_error(fmt::format("at byte {}: {}", offset, what));
    }
    std::uint8_t Byte(const char* what) {
        if (Left() < 1) Fail(at, fmt::format("the file ends before the {}", what));
        return static_cast<std::uint8_t>(bytes[at++]);
    }
    bool Bool(const char* what) { return Byte(what) != 0; }
    std::int32_t Int32(const char* what) {
        if (Left() < 4) Fail(at, fmt::format("the file ends inside the {}", what));
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at++])) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    std::int64_t Int64(const char* what) {
        if (Left() < 8) Fail(at, fmt::format("the file ends inside the {}", what));
        std::uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[at++])) << (8 * i);
        return static_cast<std::int64_t>(u);
    }
    std::string String(const char* what) {
        const std::size_t start = at;
        std::uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // A 32-bit length needs at most five groups, at shifts 0 to 28. The fifth can still
            // push the value past 32 bits, which the 64-bit variable holds until the comparison
            // with Left() below.
            if (shift > 28) Fail(start, fmt::format("the length of the {} is not a 32-bit number", what));
            const std::uint8_t b = Byte(what);
            length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Left())
            Fail(start, fmt::format("the {} claims {} bytes but only {} are left", what, length, Left()));
        std::string text = bytes.substr(at, static_cast<std::size_t>(length));
        // Checked before the cursor moves, so the reported offset is where the text begins.
        if (!IsUtf8(text)) Fail(at, fmt::format("the {} is not UTF-8 text", what));
        at += static_cast<std::size_t>(length);
        return text;
    }

private:
    const std::string& bytes;
    std::size_t at = 0;
};

}  // namespace

DefaultPendingNotificationsSerializer::DefaultPendingNotificationsSerializer(std::filesystem::path f)
    : filename(std::move(f)) {}

// Elements must not be null, since each is dereferenced. Optional numbers get a flag byte, and
// their four bytes follow only when it is 1.
std::string DefaultPendingNotificationsSerializer::Encode(const std::vector<std::shared_ptr<IGameNotification>>& notifications) {
    std::string out;
    out.push_back(static_cast<char>(Version));
    PutInt32(out, static_cast<std::int32_t>(notifications.size()));
    for (const auto& n : notifications) {
        out.push_back(n->Id() ? 1 : 0);
        if (n->Id()) PutInt32(out, *n->Id());
        PutString(out, n->Title());
        PutString(out, n->Body());
        PutString(out, n->Subtitle());
        PutString(out, n->Group());
        PutString(out, n->Data());
        out.push_back(n->BadgeNumber() ? 1 : 0);
        if (n->BadgeNumber()) PutInt32(out, *n->BadgeNumber());
        // A missing time is stored as 0 ticks, which Decode cannot tell from a real time of 0.
        PutInt64(out, n->DeliveryTime() ? n->DeliveryTime()->Ticks() : 0);
    }
    return out;
}

std::vector<std::shared_ptr<IGameNotification>> DefaultPendingNotificationsSerializer::Decode(
    const std::string& bytes, IGameNotificationsPlatform& platform) {
    Reader in(bytes);
    const std::uint8_t version = in.Byte("version");
    const std::size_t countAt = in.Offset();
    const std::int32_t count = in.Int32("record count");
    if (count < 0) in.Fail(countAt, fmt::format("the record count is negative ({})", count));
    // Dividing avoids a product that could overflow, and the check bounds the reserve below: with
    // 30 bytes left, 30 / 15 admits 2 records and a count of 3 fails.
    if (static_cast<std::size_t>(count) > in.Left() / MinRecordSize)
        in.Fail(countAt, fmt::format("the record count {} does not fit in the {} bytes that follow", count, in.Left()));
    std::vector<std::shared_ptr<IGameNotification>> loaded;
    loaded.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        std::shared_ptr<IGameNotification> n = platform.CreateNotification();
        if (!n) throw std::runtime_error("the platform made no notification to read into");
        if (in.Bool("id flag")) n->Id(in.Int32("id"));
        n->Title(in.String("title"));
        n->Body(in.String("body"));
        n->Subtitle(in.String("subtitle"));
        n->Group(in.String("group"));
        // Version 0 records have no data string; reading one there would misplace the fields after
        // it.
        if (version != 0) n->Data(in.String("data"));
        if (in.Bool("badge flag")) n->BadgeNumber(in.Int32("badge number"));
        const std::size_t timeAt = in.Offset();
        const std::int64_t ticks = in.Int64("delivery time");
        if (ticks < Engine::DateTime::MinTicks || ticks > Engine::DateTime::MaxTicks)
            in.Fail(timeAt, fmt::format("the delivery time {} lies outside the calendar", ticks));
        // The file holds ticks without a kind. Local is required here because
        // AndroidGameNotification throws on other kinds.
        n->DeliveryTime(Engine::DateTime(ticks, Engine::DateTimeKind::Local));
        loaded.push_back(std::move(n));
    }
    // Leftover bytes mean the count and the records disagree, so the whole input is refused.
    if (in.Left() != 0) in.Fail(in.Offset(), fmt::format("{} bytes follow the last record", in.Left()));
    return loaded;
}

void DefaultPendingNotificationsSerializer::Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    std::vector<std::shared_ptr<IGameNotification>> records;
    records.reserve(notifications.size());
    for (const auto& p : notifications) records.push_back(p->Notification());
    const std::string bytes = Encode(records);
    if (filename.empty()) {
        memory = bytes;
        return;
    }

    // The new contents are written beside the target and renamed over it, so a failed write leaves
    // the old file untouched.
    const std::filesystem::path temporary = filename.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    int error = written ? 0 : errno;
    for (std::size_t done = 0; written && done < bytes.size();) {
        // A write may take only part of the buffer: if 60 of 100 bytes go out, the next round
        // sends 40 from offset 60. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Syncing before the rename matters: otherwise a crash could leave the final name on contents
    // that never reached the disk. The error is saved before close can change errno.
    if (written && ::fsync(fd) != 0) {
        written = false;
        error = errno;
    }
    if (fd >= 0) ::close(fd);
    if (written && std::rename(temporary.c_str(), filename.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::error_code ignored;
        // Uses its own error code, so a failed clean-up does not hide the error being logged.
        std::filesystem::remove(temporary, ignored);
        Engine::Log::Error(fmt::format("The pending notifications could not be saved to '{}': {}; the previous file is kept.",
                                       filename.string(), std::strerror(error)));
        return;
    }
    Engine::LastingStorage::Flush();
}

std::optional<std::vector<std::shared_ptr<IGameNotification>>> DefaultPendingNotificationsSerializer::Deserialize(
    IGameNotificationsPlatform& platform) {
    if (filename.empty()) {
        // None means nothing was ever saved, unlike an empty list, which is a saved state without
        // notifications.
        if (!memory) return std::nullopt;
        return Decode(*memory, platform);
    }
    std::error_code ec;
    // Links are not followed, so a symbolic link is rejected below as not a regular file. A
    // missing file is an ordinary case and is not logged.
    const auto status = std::filesystem::symlink_status(filename, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;

    std::string problem;
    std::vector<std::shared_ptr<IGameNotification>> loaded;
    if (status.type() != std::filesystem::file_type::regular) {
        problem = "it is not a file";
    } else if (std::filesystem::file_size(filename, ec) > MaxFileSize || ec) {
        // On failure file_size returns the largest possible value, so the size test also passes
        // then; ec decides which message fits.
        problem = ec ? ec.message() : fmt::format("it is larger than {} bytes", MaxFileSize);
    } else {
        std::ifstream file(filename, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file && !file.eof()) {
            problem = "it cannot be read";
        } else {
            try {
                // Assigned only when Decode completes, so a file damaged halfway yields no partial
                // list.
                loaded = Decode(bytes, platform);
            } catch (const std::exception& e) {
                problem = e.what();
            }
        }
    }
    if (problem.empty()) return loaded;

    // Once moved, the damaged file is out of reach of the next Serialize, which would replace it,
    // and later loads find nothing to reject.
    const Engine::DamagedStoreBackup moved = Engine::MoveDamagedStoreAside(filename, std::chrono::system_clock::now());
    Engine::Log::Error(fmt::format("The pending notifications file '{}' is damaged ({}); {}. Going on without it.",
                                   filename.string(), problem,
                                   moved.error.empty() ? "it was moved to '" + moved.backup.string() + "'"
                                                       : "it could not be moved aside: " + moved.error));
    return std::nullopt;
}

}  // namespace Marlow::Plinth::LocalNotifications
