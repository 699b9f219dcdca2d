#pragma once
// Whether a file name is that of a moved-aside store: prefs.sqlite.damaged-YYYYMMDD-HHMMSS, optionally
// followed by -N when that second already had one (companion -wal/-shm names do not match).
#include <cctype>
#include <string_view>

inline bool IsBackupName(std::string_view name) {
    constexpr std::string_view prefix = "prefs.sqlite.damaged-";
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    auto digits = [&](std::size_t count) {
        if (name.size() < count) return false;
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        name.remove_prefix(count);
        return true;
    };
    if (!digits(8) || !name.starts_with('-')) return false;
    name.remove_prefix(1);
    if (!digits(6)) return false;
    if (name.empty()) return true;
    if (!name.starts_with('-')) return false;
    name.remove_prefix(1);
    std::size_t length = name.size();
    return length > 0 && digits(length);
}
