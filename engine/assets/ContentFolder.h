#pragma once
// ContentFolder: where the game's built-in content (Resources/, art/, audio/, animation/) is read from.
//
// Resolution order: $GLEAM_CONTENT_DIR when set and not empty; else, relative to the running executable,
// <bin>/../share/gleam/content (an installed game: <prefix>/bin/gleam and <prefix>/share/gleam/content),
// then <bin>/content (the build tree links the source content there). Nothing is compiled in, so an
// installed or moved game reads its own copy.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class ContentFolder {
public:
    ContentFolder() = delete;

    // The folders looked at in order, the environment's first when it names one.
    static std::vector<std::filesystem::path> Candidates(const std::optional<std::string>& environmentValue,
                                                         const std::filesystem::path& executable);
    // The first candidate that holds a Resources folder; nothing when none does.
    static std::optional<std::filesystem::path> Find(const std::optional<std::string>& environmentValue,
                                                     const std::filesystem::path& executable);
    // Find for this process; when nothing is found, the first candidate, so that loads fail naming it.
    static std::filesystem::path Default();

    // The running executable's file; empty when the platform does not say.
    static std::filesystem::path Executable();
};

}  // namespace Engine
