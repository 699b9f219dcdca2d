#pragma once
// Shared by the fuzz targets: one headless application for the whole run (inputs are many, start-up is
// slow), with the game's types, scenes and templates registered, logging to nowhere so the fuzzer's own
// output stays readable. Each target undoes what one input did before the next.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Fuzz {

// Made on first use and kept to the end of the process.
inline Engine::Application& App() {
    static Engine::Application* app = [] {
        Engine::Log::SetEchoToStderr(false);
        return new Engine::Application();
    }();
    return *app;
}

// A folder of the process's own, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gleam-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace Fuzz
