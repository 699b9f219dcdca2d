/*
 * Keeps rasters as files named by a hash of their key. Store writes header, picture path and
 * pixels in that order to a temporary file and renames it into place; Load reads them back in the
 * same order and checks each part before relying on it. Hash serves both the file names and the
 * pixel checksum, so changing it makes existing files unreachable. Prune tells finished rasters
 * from leftovers by the name endings that FileFor and Store give them. An empty root turns Load,
 * Store and Prune into no-ops.
 */
#include "engine/render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

// Eight characters without a terminator, so it is copied and compared as raw memory, not as a
// string.
constexpr char Magic[8] = {'G', 'L', 'M', 'R', 'A', 'S', 'T', '1'};
constexpr std::size_t MaxPathLength = 4096;

// Fixed-size header; numbers in the machine's own byte order (the cache never leaves the machine).
struct Header {
    char magic[8];
    std::uint32_t width;   // of the pixels
    std::uint32_t height;
    std::uint32_t requestedWidth;  // the key's size (a picture keeps its aspect inside it)
    std::uint32_t requestedHeight;
    std::uint64_t contentHash;
    std::uint64_t pixelChecksum;
    std::uint32_t pathLength;
    // Fills the struct to a multiple of 8 bytes, so no unset padding is written to disk; Header{}
    // zeroes it.
    std::uint32_t reserved;
};
// The struct goes to disk as it lies in memory. A changed layout needs a changed Magic as well, or
// existing files would be read with the wrong fields.
static_assert(sizeof(Header) == 48);

// These are the xxHash64 primes, and Hash follows that scheme except that it has no four-byte step
// for the tail. Its results therefore differ from xxHash64 when 4 to 7 bytes are left after the
// last whole word.
constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full, P3 = 0x165667B19E3779F9ull,
                        P4 = 0x85EBCA77C2B2AE63ull, P5 = 0x27D4EB2F165667C5ull;

// r has to stay within 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
std::uint64_t Round(std::uint64_t acc, std::uint64_t input) { return Rotl(acc + input * P2, 31) * P1; }
// Goes through memcpy because p may be unaligned.
std::uint64_t Read64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Widens before multiplying. Callers check SizeAllowed first, which rules out negative sides and
// limits the result to 4096 * 4096 * 4 bytes, 64 MiB.
std::size_t PixelBytes(glm::ivec2 size) { return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4; }

bool SizeAllowed(glm::ivec2 size) {
    return size.x >= 1 && size.y >= 1 && size.x <= RasterCache::MaxSide && size.y <= RasterCache::MaxSide;
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : root(std::move(folder)) {}

std::filesystem::path RasterCache::DefaultFolder() {
#ifdef __EMSCRIPTEN__
    // A browser page's files are in its memory: a cache there would only hold the rasters twice.
    return {};
#endif
    // Only an absolute path counts; a relative one would move the cache with the working
    // directory.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "gleam" / "rasters";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".cache" / "gleam" / "rasters";
    return {};
}

// Takes 32-byte blocks, then 8-byte words, then single bytes: 45 bytes make one block, one word
// and five bytes. The shifts and multiplications at the end let each input bit reach the whole
// result.
std::uint64_t RasterCache::Hash(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    std::uint64_t h;
    if (size >= 32) {
        // Four independent lanes keep the multiplier busy: about a byte a cycle per lane.
        std::uint64_t v1 = seed + P1 + P2, v2 = seed + P2, v3 = seed, v4 = seed - P1;
        for (; p + 32 <= end; p += 32) {
            v1 = Round(v1, Read64(p));
            v2 = Round(v2, Read64(p + 8));
            v3 = Round(v3, Read64(p + 16));
            v4 = Round(v4, Read64(p + 24));
        }
        h = Rotl(v1, 1) + Rotl(v2, 7) + Rotl(v3, 12) + Rotl(v4, 18);
        for (std::uint64_t v : {v1, v2, v3, v4}) h = (h ^ Round(0, v)) * P1 + P4;
    } else {
        h = seed + P5;
    }
    h += static_cast<std::uint64_t>(size);
    for (; p + 8 <= end; p += 8) h = Rotl(h ^ Round(0, Read64(p)), 27) * P1 + P4;
    for (; p < end; ++p) h = Rotl(h ^ (*p * P5), 11) * P1;
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}

std::filesystem::path RasterCache::FileFor(const RasterKey& key) const {
    if (root.empty()) return {};
    // Each hash seeds the next, so content, path and size all shape the name. With sides up to
    // 4096 the name takes at most 33 characters and fits the buffer.
    std::uint64_t name = Hash(key.path.data(), key.path.size(), key.contentHash);
    name = Hash(&key.size, sizeof key.size, name);
    char text[40];
    std::snprintf(text, sizeof text, "%016llx-%dx%d.raster", static_cast<unsigned long long>(name), key.size.x, key.size.y);
    return root / text;
}

// Checks run from cheap to costly: the header's ranges, the file's length, the key, and last the
// checksum over all pixels. A missing file or another key is a silent miss; a damaged file is a
// miss with problem set.
RasterCache::Lookup RasterCache::Load(const RasterKey& key) const {
    Lookup result;
    if (root.empty() || !SizeAllowed(key.size) || key.path.size() > MaxPathLength) return result;
    const std::filesystem::path file = FileFor(key);
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) return result;  // a plain miss

    auto damaged = [&](const std::string& what) {
        // Closes the file before it is removed.
        in.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        result.problem = "Raster cache file '" + file.string() + "' " + what + "; it was deleted and the picture '" +
                         key.path + "' is rasterised again.";
        return result;
    };

    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    if (error) return result;
    Header header{};
    if (std::fread(&header, sizeof header, 1, in.get()) != 1) return damaged("is shorter than its header");
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0) return damaged("is not a raster of this game");
    // Clamped before the cast: a damaged width of 0xFFFFFFFF would turn into -1, whereas here it
    // becomes 4097 and is refused below.
    const glm::ivec2 size{static_cast<int>(std::min<std::uint32_t>(header.width, MaxSide + 1)),
                          static_cast<int>(std::min<std::uint32_t>(header.height, MaxSide + 1))};
    if (!SizeAllowed(size) || header.pathLength > MaxPathLength) return damaged("has a header out of range");
    const std::uintmax_t expected = sizeof header + header.pathLength + PixelBytes(size);
    // Settled before anything is allocated from the header's numbers. A 2x2 raster with a 10-byte
    // path has to be 48 + 10 + 16 = 74 bytes long.
    if (fileSize != expected)
        return damaged("holds " + std::to_string(fileSize) + " bytes where its header gives " + std::to_string(expected));
    std::string path(header.pathLength, '\0');
    if (header.pathLength > 0 && std::fread(path.data(), header.pathLength, 1, in.get()) != 1)
        return damaged("could not be read to its end");
    // Another key under the same name (a hash collision or a file renamed by hand): not damage, a miss.
    const glm::ivec2 requested{static_cast<int>(header.requestedWidth), static_cast<int>(header.requestedHeight)};
    // The requested size is compared, not the pixels' own: a 2:1 picture asked for at 256x256 may
    // be stored as 256x128.
    if (path != key.path || requested != key.size || header.contentHash != key.contentHash) return result;

    Image image{size.x, size.y, std::vector<std::uint8_t>(PixelBytes(size))};
    if (std::fread(image.rgba.data(), image.rgba.size(), 1, in.get()) != 1) return damaged("could not be read to its end");
    if (Hash(image.rgba.data(), image.rgba.size()) != header.pixelChecksum)
        return damaged("has pixels that do not match their checksum");
    result.image = std::move(image);
    return result;
}

bool RasterCache::Failed(std::string& problem) {
    // exchange hands back the old flag, so of several threads failing at once only one keeps its
    // text. The flag is never reset, which makes it one report per RasterCache object.
    if (writeFailureReported.exchange(true)) problem.clear();
    return false;
}

bool RasterCache::Store(const RasterKey& key, const Image& image, std::string& problem) {
    if (root.empty()) return true;
    const glm::ivec2 size{image.width, image.height};
    if (!SizeAllowed(key.size) || !SizeAllowed(size) || image.rgba.size() != PixelBytes(size) ||
        key.path.size() > MaxPathLength) {
        problem = "A raster of '" + key.path + "' of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " pixels does not fit the cache.";
        // Does not go through Failed: this concerns one picture, so it neither uses up the single
        // report nor is silenced by it.
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        problem = "The raster cache folder '" + root.string() + "' cannot be made: " + error.message() +
                  "; pictures are rasterised afresh each time.";
        return Failed(problem);
    }
    const std::filesystem::path file = FileFor(key);
    std::filesystem::path temporary = file;
    // Process id and counter keep writers in other processes and threads off each other's file. It
    // lies in the same folder as the target, so the rename stays within one filesystem.
    temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(nextTemporary++);

    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.width = static_cast<std::uint32_t>(size.x);
    header.height = static_cast<std::uint32_t>(size.y);
    header.requestedWidth = static_cast<std::uint32_t>(key.size.x);
    header.requestedHeight = static_cast<std::uint32_t>(key.size.y);
    header.contentHash = key.contentHash;
    header.pixelChecksum = Hash(image.rgba.data(), image.rgba.size());
    header.pathLength = static_cast<std::uint32_t>(key.path.size());

    bool written = false;
    if (File out{std::fopen(temporary.c_str(), "wb")}) {
        // The empty path is skipped because fwrite returns 0 for an item of size zero, which would
        // look like a failure.
        written = std::fwrite(&header, sizeof header, 1, out.get()) == 1 &&
                  (key.path.empty() || std::fwrite(key.path.data(), key.path.size(), 1, out.get()) == 1) &&
                  std::fwrite(image.rgba.data(), image.rgba.size(), 1, out.get()) == 1;
        // Closed by hand because buffered bytes may fail to reach the disk only now. fclose stands
        // left of && so that it runs even after a failed write.
        written = std::fclose(out.release()) == 0 && written;
    } else {
        problem = "The raster cache file '" + temporary.string() + "' cannot be written: " + std::strerror(errno) +
                  "; pictures are rasterised afresh each time.";
        return Failed(problem);
    }
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        problem = "The raster cache file '" + file.string() + "' could not be written" +
                  (error ? ": " + error.message() : std::string(" to its end"));
        // Reuses error, which is fine only because the message has already been built from it.
        std::filesystem::remove(temporary, error);
        return Failed(problem);
    }
    return true;
}

// Age is the time of writing: Load does not touch a file, so a raster in frequent use can still be
// the oldest. The count covers rasters only, not the leftovers removed on the way.
int RasterCache::Prune(std::uintmax_t budget) {
    if (root.empty()) return 0;
    struct Found {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Found> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        Found f{it->path(), it->last_write_time(e), it->file_size(e)};
        if (e) continue;
        if (f.path.extension() != ".raster") {
            // What a run killed while writing left behind.
            const bool leftover = f.path.filename().string().find(".raster.tmp.") != std::string::npos;
            // The ten minutes spare a temporary file that another process may still be writing.
            if (leftover && std::filesystem::file_time_type::clock::now() - f.time > std::chrono::minutes(10))
                std::filesystem::remove(f.path, e);
            continue;
        }
        total += f.size;
        files.push_back(std::move(f));
    }
    if (total <= budget) return 0;
    std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    int deleted = 0;
    for (const Found& f : files) {
        if (total <= budget) break;
        std::error_code e;
        // False when the file is already gone or cannot be removed; its size then stays in total
        // and the next oldest is tried. With a budget of 100 and sizes 60, 50, 40 from the oldest
        // on, deleting the first leaves 90 and the loop stops.
        if (std::filesystem::remove(f.path, e)) {
            total -= f.size;
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace Engine
