/*
 * Gives a test a scratch directory of its own, plus helpers that read and write whole files as
 * bytes. The constructor makes the directory and stores its path, Path(), Names() and operator/
 * work from that path, and the destructor deletes the tree. Paths taken from the object are
 * therefore useful only while it lives.
 */
#pragma once
// A new empty folder under the system's temporary folder, removed with everything in it when the object
// goes away (write permission is given back first, so a test may leave it read-only).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gleam-prefs-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the string must be writable and is read back
        // only after the call.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        // The iterator enters a folder when it advances, after the loop body, so a locked folder
        // has its permission back before its entries are read.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
            if (entry.is_directory(error))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove_all(path, error);
    }
    // Two objects holding one path would each delete it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    // Names of the entries directly inside, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
