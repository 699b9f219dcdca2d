#pragma once
// A throw-away content folder for tests that load assets: files written under <root>/Resources,
// removed with the folder when the test ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gleam-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root = pattern;
        std::filesystem::create_directories(root / "Resources");
    }
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root; }

    // Writes Resources/<path>.json.
    void WriteAsset(const std::string& path, const std::string& json) const {
        std::filesystem::path file = root / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

private:
    std::filesystem::path root;
};
