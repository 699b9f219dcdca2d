/*
 * Gives a test its own folder and application and cleans up afterwards. Members are built before
 * the constructor body runs, so the application already exists when the content root is set, and
 * the files are deleted before the application is destroyed.
 */
#pragma once
// A temporary content root for asset tests: files are written under it and an application with its
// asset database points at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace AssetTesting {

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        Engine::Log::SetEchoToStderr(false);
        std::random_device rd;
        // Two random numbers keep test processes that run side by side out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("gleam-assets-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root / "Resources");
        Engine::Resources::SetContentRoot(root);
    }
    ~ContentFixture() override {
        std::error_code ec;
        // The error_code form reports a failed delete without throwing, which in a destructor
        // would end the program.
        std::filesystem::remove_all(root, ec);
    }

    // Writes <root>/Resources/<path>.json.
    void WriteAsset(const std::string& path, const std::string& json) { WriteFile("Resources/" + path + ".json", json); }
    void WriteFile(const std::string& relative, const std::string& text) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends exactly as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string FileOf(const std::string& path) const { return (root / "Resources" / (path + ".json")).string(); }

    Engine::Application app;
    std::filesystem::path root;
};

}  // namespace AssetTesting
