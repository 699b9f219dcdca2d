#pragma once
// RasterCache: rasters of vector pictures kept on disk, so a later level or run reads a picture's pixels
// instead of rasterising its SVG again.
//
//   RasterCache cache(RasterCache::DefaultFolder());
//   RasterKey key{path, {w, h}, RasterCache::Hash(bytes.data(), bytes.size())};
//   RasterCache::Lookup found = cache.Load(key);   // found.image, or found.problem when a file was damaged
//   cache.Store(key, image, problem);
//
// One file per picture, raster size and content: the key holds the picture's path, the raster's size
// and a hash of the file's bytes, so an edited picture or a new size misses. Each file starts with a
// header holding the size, the key and a checksum of the pixels; a file that does not match it
// (truncated, damaged, written for another key under the same name) is deleted and reads as a miss,
// never as pixels. Writes go to a temporary file renamed into place, so a reader never sees half a file.
// A folder that cannot be written leaves every raster made afresh; nothing else changes.
//
// Safe to use from several threads at once: each call works on files only.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace Engine {

struct RasterKey {
    std::string path;           // the picture file, as the asset database names it
    glm::ivec2 size{0};         // raster size asked for, in pixels (the picture keeps its aspect inside it)
    std::uint64_t contentHash = 0;  // of the picture file's bytes
};

class RasterCache {
public:
    // Rasters larger than this are never written (nor read): the canvas's own limit.
    static constexpr int MaxSide = 4096;
    // Over this many bytes of files, the oldest are deleted by Prune.
    static constexpr std::uintmax_t DefaultBudget = 256ull << 20;

    // An empty folder disables the cache (every Load misses, Store does nothing).
    explicit RasterCache(std::filesystem::path folder);

    // $XDG_CACHE_HOME/gleam/rasters, else $HOME/.cache/gleam/rasters; empty when neither is set.
    static std::filesystem::path DefaultFolder();
    // A fast 64-bit hash of bytes (content hashes, pixel checksums).
    static std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0);

    struct Lookup {
        std::optional<Image> image;
        std::string problem;  // a damaged file found and deleted: what was wrong, naming the file
    };
    Lookup Load(const RasterKey& key) const;
    // False when the raster could not be written, with the reason in `problem` the first time only (a
    // folder that cannot be written is named once, not for every picture). True when disabled.
    bool Store(const RasterKey& key, const Image& image, std::string& problem);
    // Deletes the oldest files until those left take at most `budget` bytes; the number deleted.
    int Prune(std::uintmax_t budget = DefaultBudget);

    const std::filesystem::path& folder() const { return root; }
    std::filesystem::path FileFor(const RasterKey& key) const;

private:
    std::filesystem::path root;
    std::atomic<unsigned> nextTemporary{0};
    std::atomic<bool> writeFailureReported{false};
    bool Failed(std::string& problem);
};

}  // namespace Engine
