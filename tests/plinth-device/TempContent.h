/*
 * Gives a test a uniquely named folder for the lifetime of one object, which makes it on
 * construction and deletes it with its contents on destruction.
 */
#pragma once
// A temporary content folder with a Resources/ folder to write settings files into; removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gleam-device-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the final name is known only after this call.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        root = pattern;
        std::filesystem::create_directories(root / "Resources");
    }
    ~TempContent() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root; }
    // Writes Resources/<name>.json.
    void Write(const std::string& name, const std::string& json) const {
        std::ofstream(root / "Resources" / (name + ".json")) << json;
    }

private:
    std::filesystem::path root;
};
