#include "engine/render/SdlCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/ThreadCpuClock.h"
#include "engine/render/PictureRaster.h"

namespace Engine {
namespace {

constexpr int MinRaster = 8;
constexpr int MaxRaster = 4096;
// Vector art is rasterised again when its drawn size leaves [0.5, 1.25] of the raster size and then
// stays put for this many frames.
constexpr float GrowFactor = 1.25f;
constexpr float ShrinkFactor = 0.5f;
constexpr int SteadyFramesBeforeRaster = 10;
constexpr long long TextFramesKept = 300;

// Adds the wall time of its scope to a stage of the submit.
class StageTimer {
public:
    explicit StageTimer(double& stageMs) : stageMs(stageMs), start(std::chrono::steady_clock::now()) {}
    ~StageTimer() { stageMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); }
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    double& stageMs;
    std::chrono::steady_clock::time_point start;
};

std::size_t PixelBytes(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }


SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void DestroyTexture(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

// The entry's texture holds its whole raster.
void ShowsAll(auto& entry) {
    entry.stored = entry.raster;
    entry.visibleFrom = glm::vec2(0.0f);
    entry.visibleTo = glm::vec2(1.0f);
    entry.nothingVisible = false;
}

}  // namespace

FontCache::FontCache() = default;

FontCache::~FontCache() {
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    if (initialised) TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!initialised) {
        if (TTF_Init() != 0) {
            if (!reported) Log::Error(std::string("The font library could not start: ") + TTF_GetError());
            reported = true;
            return nullptr;
        }
        initialised = true;
    }
    const char* path = bold ? DefaultBoldFontPath : DefaultFontPath;
    TTF_Font* font = TTF_OpenFont(path, pixelSize);
    if (!font && !reported) {
        Log::Error(std::string("Font '") + path + "' could not be opened: " + TTF_GetError());
        reported = true;
    }
    fonts[key] = font;
    return font;
}

glm::vec2 FontCache::Measure(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    TTF_Font* font = Get(static_cast<int>(std::lround(fontSize)), bold);
    if (!font || text.empty()) return {0.0f, font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f};
    scratch.assign(text);
    if (wrapWidth > 0) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, scratch.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
        glm::vec2 size = s ? glm::vec2(s->w, s->h) : glm::vec2(0.0f);
        SDL_FreeSurface(s);
        return size;
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SdlCanvas::SdlCanvas(SDL_Renderer* r, FontCache& f, std::filesystem::path rasterCacheFolder)
    : renderer(r), fonts(f), worker(std::move(rasterCacheFolder)) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    atlasOn = !software;
    trimOn = !software;
}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, entry] : textures) FreeEntry(entry);
    for (auto& [key, entry] : texts) DestroyTexture(entry.texture);
    for (AtlasPage& page : pages) DestroyTexture(page.texture);
}

bool SdlCanvas::InAtlas(const Texture* texture) const {
    auto it = textures.find(texture);
    return it != textures.end() && it->second.normal && it->second.page >= 0;
}

bool SdlCanvas::MakeAtlasPage() {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, AtlasPageSize, AtlasPageSize);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Only placed rasters (with their repeated edges) are ever sampled, so the page is not cleared:
    // a full 4 MB upload cost a frame 4-9 ms under a software driver. The white block in the corner
    // is what untextured geometry draws with, so it joins the page's runs.
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(WhiteBlock) * WhiteBlock * 4, std::uint8_t{255});
    const SDL_Rect corner{0, 0, WhiteBlock, WhiteBlock};
    SDL_UpdateTexture(t, &corner, white.data(), WhiteBlock * 4);
    pages.push_back(AtlasPage{t, AtlasPacker({AtlasPageSize, AtlasPageSize})});
    pages.back().packer.Add({WhiteBlock, WhiteBlock});
    ++stages.pagesMade;
    stages.bytesUploaded += PixelBytes(AtlasPageSize, AtlasPageSize);
    return true;
}

int SdlCanvas::PlaceInAtlas(const Image& image, glm::ivec2& at) {
    StageTimer atlasTime(stages.atlasMs), uploadTime(stages.uploadMs);
    const glm::ivec2 size{image.width + 2, image.height + 2};
    int found = -1;
    for (std::size_t i = 0; i < pages.size() && found < 0; ++i)
        if (auto place = pages[i].packer.Add(size)) {
            at = *place;
            found = static_cast<int>(i);
        }
    if (found < 0) {
        if (static_cast<int>(pages.size()) >= AtlasMaxPages || !MakeAtlasPage()) return -1;
        found = static_cast<int>(pages.size()) - 1;
        auto place = pages.back().packer.Add(size);
        if (!place) return -1;
        at = *place;
    }
    // The raster with its edge pixels repeated once around it, so filtering at its border reads its own
    // colours and never a neighbour's.
    padded.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y) {
        const int sy = std::clamp(y - 1, 0, image.height - 1);
        std::uint8_t* row = padded.data() + static_cast<std::size_t>(y) * size.x * 4;
        std::memcpy(row + 4, image.Pixel(0, sy), static_cast<std::size_t>(image.width) * 4);
        std::memcpy(row, image.Pixel(0, sy), 4);
        std::memcpy(row + static_cast<std::size_t>(size.x - 1) * 4, image.Pixel(image.width - 1, sy), 4);
    }
    const SDL_Rect rect{at.x, at.y, size.x, size.y};
    if (SDL_UpdateTexture(pages[static_cast<std::size_t>(found)].texture, &rect, padded.data(), size.x * 4) != 0) {
        pages[static_cast<std::size_t>(found)].packer.Remove(at, size);
        return -1;
    }
    stages.bytesUploaded += PixelBytes(size.x, size.y);
    ++stages.texturesUploaded;
    return found;
}

glm::ivec2 SdlCanvas::RasterSize(const Texture* texture) const {
    auto it = textures.find(texture);
    return it == textures.end() ? glm::ivec2(0) : it->second.raster;
}

void SdlCanvas::FreeEntry(Entry& entry) {
    StageTimer freeTime(stages.freeMs);
    if (entry.page >= 0) {
        // Its place on the page is free again; the page stays.
        pages[static_cast<std::size_t>(entry.page)].packer.Remove(entry.atlasAt, entry.atlasSize);
        entry.normal = nullptr;
        entry.page = -1;
    }
    DestroyTexture(entry.normal);
    DestroyTexture(entry.gray);
    DestroyTexture(entry.white);
    DropStaged(entry);
}

void SdlCanvas::DropStaged(Entry& entry) {
    DestroyTexture(entry.staging);
    entry.staged.reset();
    entry.stagedRows = 0;
}

SDL_Surface* SdlCanvas::Load(const Texture& texture, glm::ivec2 size) {
    if (const auto& pixels = texture.pixels()) {
        if (pixels->width <= 0 || pixels->height <= 0) return nullptr;
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels->rgba.data()), pixels->width,
                                                               pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* copy = view ? SDL_DuplicateSurface(view) : nullptr;
        SDL_FreeSurface(view);
        return copy;
    }
    if (texture.path().empty()) return nullptr;
    PictureRaster raster = RasterisePicture(texture.path(), size, &worker.Cache());
    for (const std::string& warning : raster.warnings) Log::Warning(warning, &texture);
    if (!raster.image) {
        SDL_SetError("%s", raster.error.c_str());
        return nullptr;
    }
    Image& image = *raster.image;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32, image.width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* copy = view ? SDL_DuplicateSurface(view) : nullptr;
    SDL_FreeSurface(view);
    return copy;
}

void SdlCanvas::Rasterise(Entry& entry, const Texture& texture, glm::ivec2 size) {
    // Small pixels made in code share the atlas like small pictures.
    if (const auto& pixels = texture.pixels();
        pixels && atlasOn && pixels->width > 0 && pixels->height > 0 && pixels->width <= AtlasMaxSide &&
        pixels->height <= AtlasMaxSide && pixels->rgba.size() == static_cast<std::size_t>(pixels->width) * pixels->height * 4) {
        FreeEntry(entry);
        glm::ivec2 at{0};
        const int page = PlaceInAtlas(*pixels, at);
        if (page >= 0) {
            const float side = static_cast<float>(AtlasPageSize);
            entry.normal = pages[static_cast<std::size_t>(page)].texture;
            entry.page = page;
            entry.atlasAt = at;
            entry.atlasSize = {pixels->width + 2, pixels->height + 2};
            entry.uvOffset = glm::vec2(at + 1) / side;
            entry.uvScale = glm::vec2(pixels->width, pixels->height) / side;
            entry.raster = {pixels->width, pixels->height};
            ShowsAll(entry);
            entry.requested = size;
            entry.version = texture.version();
            return;
        }
    }
    StageTimer uploadTime(stages.uploadMs);
    SDL_Surface* surface = Load(texture, size);
    if (!surface) {
        if (!entry.failed) {
            const std::string name = texture.path().empty() ? texture.GetName() : texture.path();
            Log::Error("Picture '" + name + "' could not be drawn: " + SDL_GetError(), &texture);
        }
        entry.failed = true;
        return;
    }
    SDL_Texture* uploaded = Upload(renderer, surface);
    if (!uploaded) {
        Log::Error("Picture '" + texture.GetName() + "' could not be uploaded: " + SDL_GetError(), &texture);
        SDL_FreeSurface(surface);
        entry.failed = true;
        return;
    }
    stages.bytesUploaded += PixelBytes(surface->w, surface->h);
    ++stages.texturesUploaded;
    FreeEntry(entry);
    entry.normal = uploaded;
    entry.uvOffset = glm::vec2(0.0f);
    entry.uvScale = glm::vec2(1.0f);
    entry.raster = {surface->w, surface->h};
    ShowsAll(entry);
    entry.requested = size;
    entry.version = texture.version();
    SDL_FreeSurface(surface);
}

SDL_Texture* SdlCanvas::Variant(Entry& entry, const Texture& texture, TextureVariant variant) {
    SDL_Texture*& slot = variant == TextureVariant::Grayscale ? entry.gray : entry.white;
    if (slot) return slot;
    StageTimer uploadTime(stages.uploadMs);
    // The size the raster was asked for finds it in the disk cache.
    SDL_Surface* s = Load(texture, entry.requested);
    if (!s) return entry.normal;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint8_t* p = row + x * 4;
            std::uint8_t v = variant == TextureVariant::White
                                 ? 255
                                 : static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
            p[0] = p[1] = p[2] = v;
        }
    }
    SDL_UnlockSurface(s);
    slot = Upload(renderer, s);
    if (slot) {
        stages.bytesUploaded += PixelBytes(s->w, s->h);
        ++stages.texturesUploaded;
    }
    SDL_FreeSurface(s);
    return slot ? slot : entry.normal;
}

void SdlCanvas::Request(Entry& entry, const Texture& texture, glm::ivec2 size, bool ahead) {
    if (entry.pending || entry.staging) {
        if (entry.pending) worker.Forget(entry.pending);
        DropStaged(entry);  // a raster of another size on its way in: this one replaces it
    } else {
        inFlight.push_back(&texture);
    }
    entry.pending = worker.Submit(texture.path(), size, trimOn, ahead);
    entry.pendingSize = size;
}

bool SdlCanvas::Accept(Entry& entry, const Texture& texture, const PictureRaster& raster) {
    entry.pending = 0;
    for (const std::string& warning : raster.warnings) Log::Warning(warning, &texture);
    if (!raster.image) {
        // A picture that has a raster keeps it; one that never drew is reported once and left out.
        if (!entry.failed && !entry.fixedSize) Log::Error(raster.error, &texture);
        if (entry.normal) entry.fixedSize = true; else entry.failed = true;
        return false;
    }
    ++rastersMade;
    if (raster.fromCache) ++rastersFromCache;
    return true;
}

SDL_Texture* SdlCanvas::NewTexture(const Texture& texture, const Image& image) {
    StageTimer uploadTime(stages.uploadMs);
    // In the raster's own format: SDL_CreateTextureFromSurface would convert it to the renderer's first one.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        ++stages.texturesUploaded;
    } else {
        Log::Error("Picture '" + texture.path() + "' could not be uploaded: " + SDL_GetError(), &texture);
    }
    return t;
}

bool SdlCanvas::UploadRows(SDL_Texture* texture, const Image& image, int& rowsDone, std::size_t maxBytes) {
    StageTimer uploadTime(stages.uploadMs);
    const std::size_t rowBytes = PixelBytes(image.width, 1);
    const auto left = static_cast<std::size_t>(image.height - rowsDone);
    const int rows = static_cast<int>(std::max<std::size_t>(1, std::min(maxBytes / rowBytes, left)));
    const SDL_Rect band{0, rowsDone, image.width, rows};
    if (SDL_UpdateTexture(texture, &band, image.Pixel(0, rowsDone), image.width * 4) != 0) return false;
    rowsDone += rows;
    stages.bytesUploaded += rowBytes * static_cast<std::size_t>(rows);
    return true;
}

void SdlCanvas::Apply(Entry& entry, const Texture& texture, PictureRaster raster) {
    const glm::ivec2 size = entry.pendingSize;
    if (!Accept(entry, texture, raster)) return;
    Image& image = *raster.image;
    glm::ivec2 at{0};
    const int page = GoesInAtlas({image.width, image.height}) ? PlaceInAtlas(image, at) : -1;
    SDL_Texture* uploaded = nullptr;
    if (page < 0) {
        int rows = 0;
        uploaded = NewTexture(texture, image);
        if (uploaded && !UploadRows(uploaded, image, rows, SIZE_MAX)) {
            Log::Error("Picture '" + texture.path() + "' could not be uploaded: " + SDL_GetError(), &texture);
            DestroyTexture(uploaded);
        }
        if (!uploaded) {
            if (entry.normal) entry.fixedSize = true; else entry.failed = true;
            return;
        }
    }
    Install(entry, texture, raster, size, uploaded, page, at);
}

void SdlCanvas::StartStaged(Entry& entry, const Texture& texture, PictureRaster raster) {
    const glm::ivec2 size = entry.pendingSize;
    if (!Accept(entry, texture, raster)) return;
    SDL_Texture* made = NewTexture(texture, *raster.image);
    if (!made) {
        if (entry.normal) entry.fixedSize = true; else entry.failed = true;
        return;
    }
    entry.staging = made;
    entry.staged = std::move(raster);
    entry.stagedRows = 0;
    entry.stagedSize = size;
}

std::size_t SdlCanvas::ContinueStaged(Entry& entry, const Texture& texture, std::size_t maxBytes) {
    const int rowsBefore = entry.stagedRows;
    if (!UploadRows(entry.staging, *entry.staged->image, entry.stagedRows, maxBytes)) {
        Log::Error("Picture '" + texture.path() + "' could not be uploaded: " + SDL_GetError(), &texture);
        DestroyTexture(entry.staging);
        entry.staged.reset();
        if (entry.normal) entry.fixedSize = true; else entry.failed = true;
        return 0;
    }
    const std::size_t written = PixelBytes(entry.staged->image->width, entry.stagedRows - rowsBefore);
    if (entry.stagedRows < entry.staged->image->height) return written;
    SDL_Texture* uploaded = std::exchange(entry.staging, nullptr);
    PictureRaster raster = std::move(*entry.staged);
    entry.staged.reset();
    Install(entry, texture, raster, entry.stagedSize, uploaded, -1, glm::ivec2(0));
    return written;
}

void SdlCanvas::Install(Entry& entry, const Texture& texture, const PictureRaster& raster, glm::ivec2 size,
                        SDL_Texture* uploaded, int page, glm::ivec2 at) {
    const Image& image = *raster.image;
    const glm::ivec2 full = raster.fullSize.x > 0 && raster.fullSize.y > 0 ? raster.fullSize : glm::ivec2(image.width, image.height);
    FreeEntry(entry);
    if (page >= 0) {
        const float side = static_cast<float>(AtlasPageSize);
        entry.normal = pages[static_cast<std::size_t>(page)].texture;
        entry.page = page;
        entry.atlasAt = at;
        entry.atlasSize = {image.width + 2, image.height + 2};
        entry.uvOffset = glm::vec2(at + 1) / side;
        entry.uvScale = glm::vec2(image.width, image.height) / side;
    } else {
        entry.normal = uploaded;
        entry.uvOffset = glm::vec2(0.0f);
        entry.uvScale = glm::vec2(1.0f);
    }
    entry.raster = full;
    entry.stored = {image.width, image.height};
    entry.visibleFrom = glm::vec2(raster.visibleAt) / glm::vec2(full);
    entry.visibleTo = glm::vec2(raster.visibleAt + entry.stored) / glm::vec2(full);
    entry.nothingVisible = raster.nothingVisible;
    entry.requested = size;
    entry.version = texture.version();
}

void SdlCanvas::CollectFinished() {
    // Within the frame's upload budget, oldest asked first; the first always goes. A raster of its own
    // texture larger than the budget gets that texture now and its rows a band a frame (its old raster,
    // if any, drawn meanwhile). The rest stays with the worker for the next frames, or for the frame
    // that draws it first, which takes it whole whatever the budget.
    std::size_t taken = 0;
    std::erase_if(inFlight, [&](const Texture* texture) {
        auto it = textures.find(texture);
        if (it == textures.end() || it->second.owner.Get() != texture || (!it->second.pending && !it->second.staging)) return true;
        Entry& entry = it->second;
        if (entry.staging) {
            if (taken >= uploadBudget) return false;
            taken += ContinueStaged(entry, *texture, uploadBudget - taken);
            return !entry.staging;
        }
        const std::optional<glm::ivec2> made = worker.FinishedSize(entry.pending);
        if (!made) return false;
        const std::size_t bytes = PixelBytes(made->x, made->y);
        // A texture of its own is cleared by the driver when it is made: its bytes are written twice.
        const bool ownTexture = !GoesInAtlas(*made);
        const bool banded = ownTexture && 2 * bytes > uploadBudget;
        if (banded ? taken >= uploadBudget : taken > 0 && taken + (ownTexture ? 2 : 1) * bytes > uploadBudget) {
            ++stages.rastersHeldBack;
            return false;
        }
        std::optional<PictureRaster> raster = worker.Take(entry.pending);
        if (!raster) return false;
        ++stages.rastersTaken;
        if (!banded) {
            taken += (ownTexture ? 2 : 1) * bytes;
            Apply(entry, *texture, std::move(*raster));
            return true;
        }
        StartStaged(entry, *texture, std::move(*raster));
        taken += bytes;
        if (entry.staging && taken < uploadBudget) taken += ContinueStaged(entry, *texture, uploadBudget - taken);
        return !entry.staging;
    });
}

void SdlCanvas::MakeAtlasPageAhead() {
    if (!atlasOn || pages.empty() || static_cast<int>(pages.size()) >= AtlasMaxPages || stages.bytesUploaded > 0) return;
    for (const AtlasPage& page : pages)
        if (page.packer.FreeRows() >= AtlasMaxSide + 2) return;
    StageTimer atlasTime(stages.atlasMs), uploadTime(stages.uploadMs);
    MakeAtlasPage();
}

void SdlCanvas::WaitForRasters() {
    for (const Texture* texture : inFlight) {
        auto it = textures.find(texture);
        if (it == textures.end() || it->second.owner.Get() != texture) continue;
        if (it->second.staging)
            ContinueStaged(it->second, *texture, SIZE_MAX);
        else if (it->second.pending)
            Apply(it->second, *texture, worker.Wait(it->second.pending));
    }
    inFlight.clear();
}

void SdlCanvas::WaitForRastersMade() {
    for (const Texture* texture : inFlight) {
        auto it = textures.find(texture);
        if (it != textures.end() && it->second.owner.Get() == texture && it->second.pending) worker.WaitFinished(it->second.pending);
    }
}

bool SdlCanvas::Resident(const Texture* texture) const {
    auto it = textures.find(texture);
    return it != textures.end() && it->second.owner.Get() == texture && it->second.normal;
}

glm::vec2 SdlCanvas::RasterScale(const Texture& texture) const {
    auto it = textures.find(&texture);
    if (it == textures.end() || it->second.owner.Get() != &texture || !it->second.normal || texture.width() <= 0 ||
        texture.height() <= 0)
        return glm::vec2(0.0f);
    return glm::vec2(it->second.requested) / glm::vec2(texture.width(), texture.height());
}

void SdlCanvas::RasterAhead(const Texture& texture, glm::vec2 scale) {
    if (texture.pixels() || texture.path().empty() || !(scale.x > 0.0f && scale.y > 0.0f)) return;
    glm::ivec2 size{texture.width(), texture.height()};
    if (texture.isVector())
        size = {std::clamp(static_cast<int>(std::ceil(texture.width() * scale.x)), MinRaster, MaxRaster),
                std::clamp(static_cast<int>(std::ceil(texture.height() * scale.y)), MinRaster, MaxRaster)};
    Entry& entry = textures[&texture];
    if (entry.owner.Get() != &texture) {
        if (entry.pending) worker.Forget(entry.pending);
        FreeEntry(entry);
        entry = Entry{};
        entry.owner.Reset(const_cast<Texture*>(&texture));
    }
    if (entry.failed) return;
    if (entry.normal || entry.pending || entry.staging) {
        // Asked again before its first draw at a size far from the one made (or being made), as when the
        // scale it will show at was read while a camera still moved: made again at the new size.
        const glm::ivec2 made = entry.pending ? entry.pendingSize : entry.staging ? entry.stagedSize : entry.requested;
        const float ratio = static_cast<float>(size.x) / static_cast<float>(std::max(1, made.x));
        if (entry.drawn || !texture.isVector() || (ratio <= GrowFactor && ratio >= ShrinkFactor)) return;
    }
    // Counts as drawn now, so the budget does not free it before its first frame.
    entry.lastDrawn = frameNumber;
    Request(entry, texture, size, true);
    ++rastersAhead;
}

void SdlCanvas::Prepare(const DrawCommand& command) {
    const Texture* texture = command.texture;
    Entry& entry = textures[texture];
    if (entry.owner.Get() != texture) {
        // New, or a texture freed and another made at the same address.
        if (entry.pending) worker.Forget(entry.pending);
        FreeEntry(entry);
        entry = Entry{};
        entry.owner.Reset(const_cast<Texture*>(texture));
    }
    if (entry.failed) return;
    entry.lastDrawn = frameNumber;
    entry.drawn = true;

    glm::ivec2 desired{texture->width(), texture->height()};
    if (texture->isVector() && texture->width() > 0 && texture->height() > 0) {
        float scale = std::max(command.drawnTextureSize.x / texture->width(), command.drawnTextureSize.y / texture->height());
        if (scale <= 0) scale = 1;
        desired = {std::clamp(static_cast<int>(std::ceil(texture->width() * scale)), MinRaster, MaxRaster),
                   std::clamp(static_cast<int>(std::ceil(texture->height() * scale)), MinRaster, MaxRaster)};
    }
    if (texture->pixels() || texture->path().empty()) {
        // Pixels made in code are uploaded as they are, at once.
        if (!entry.normal || entry.version != texture->version()) Rasterise(entry, *texture, desired);
        return;
    }
    if (!entry.normal) {
        // Asked for ahead and not made yet: waited for like any other first draw. A size it was asked
        // at that is off is mended later, as when a drawn picture changes size.
        if (!entry.pending && !entry.staging) Request(entry, *texture, desired);
        if (std::find(awaited.begin(), awaited.end(), texture) == awaited.end()) awaited.push_back(texture);
        return;
    }
    if (!texture->isVector() || entry.fixedSize) return;
    float ratio = static_cast<float>(desired.x) / static_cast<float>(std::max(1, entry.raster.x));
    if (ratio > GrowFactor || ratio < ShrinkFactor) {
        bool steady = std::abs(desired.x - entry.wanted.x) <= std::max(2, entry.wanted.x / 10);
        entry.steadyFrames = steady ? entry.steadyFrames + 1 : 0;
        entry.wanted = desired;
        if (entry.steadyFrames >= SteadyFramesBeforeRaster) {
            // The old raster is drawn until the new one is ready.
            const glm::ivec2 coming = entry.pending ? entry.pendingSize : entry.staging ? entry.stagedSize : glm::ivec2(0);
            if (coming != desired) Request(entry, *texture, desired);
            entry.steadyFrames = 0;
        }
    } else {
        entry.steadyFrames = 0;
    }
}

SDL_Texture* SdlCanvas::TextureFor(const DrawCommand& command) {
    uvOffset = glm::vec2(0.0f);
    uvScale = glm::vec2(1.0f);
    visibleFrom = glm::vec2(0.0f);
    visibleTo = glm::vec2(1.0f);
    auto it = textures.find(command.texture);
    if (it == textures.end()) return nullptr;
    Entry& entry = it->second;
    // Nothing of it shows, in any variant: there is nothing to draw.
    if (entry.failed || !entry.normal || entry.nothingVisible) return nullptr;
    if (command.variant != TextureVariant::Normal) return Variant(entry, *command.texture, command.variant);
    uvOffset = entry.uvOffset;
    uvScale = entry.uvScale;
    visibleFrom = entry.visibleFrom;
    visibleTo = entry.visibleTo;
    return entry.normal;
}

void SdlCanvas::SetClip(const DrawCommand& command) {
    if (!command.clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(command.clip.x)), static_cast<int>(std::floor(command.clip.y)),
               static_cast<int>(std::ceil(command.clip.width)), static_cast<int>(std::ceil(command.clip.height))};
    SDL_RenderSetClipRect(renderer, &r);
}

// SDL's software renderer (screenshots, headless) overflows on coordinates far outside any screen and on
// non-finite ones; a quad that far away cannot be seen, so it is not drawn.
static bool DrawableGeometry(const RenderFrame& frame, const DrawCommand& c) {
    constexpr float Limit = 16384.0f;
    for (std::size_t i = 0; i < c.indexCount; ++i) {
        const DrawVertex& v = frame.vertices[frame.indices[c.firstIndex + i]];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || std::abs(v.position.x) > Limit ||
            std::abs(v.position.y) > Limit)
            return false;
    }
    return true;
}

namespace {

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixByte = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                      {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
                       mixByte(a.color.a, b.color.a)},
                      {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Keeps the part of a convex polygon on the inside of one edge (Sutherland-Hodgman).
template <typename Inside, typename Cross>
void ClipEdge(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& out, Inside inside, Cross cross) {
    out.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        if (ina != inb) out.push_back(Lerp(a, b, cross(a, b)));
    }
    poly.swap(out);
}

// Keeps the part of a convex polygon whose texture coordinate on `axis` is at least (`above`) or at most
// `edge`. An edge is cut at the same point whichever way round it is walked, so two triangles that
// share it are cut at one point: no crack, no pixel drawn twice.
void ClipEdgeAt(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& out, int axis, float edge, bool above) {
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.tex_coord.x : v.tex_coord.y; };
    auto inside = [&](const SDL_Vertex& v) { return above ? coord(v) >= edge : coord(v) <= edge; };
    out.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        if (ina != inb) {
            const bool swap = b.position.x < a.position.x || (b.position.x == a.position.x && b.position.y < a.position.y);
            const SDL_Vertex& p = swap ? b : a;
            const SDL_Vertex& q = swap ? a : b;
            out.push_back(Lerp(p, q, (edge - coord(p)) / (coord(q) - coord(p))));
        }
    }
    poly.swap(out);
}

}  // namespace

// SDL's software renderer (screenshots) reads outside a texture for triangles that leave the target or
// the clip rectangle, so every triangle is cut to the visible rectangle before it is handed over.
void SdlCanvas::ClipTriangles(const RenderFrame& frame, const DrawCommand& c) {
    clipped.clear();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    float x0 = 0, y0 = 0, x1 = static_cast<float>(outW), y1 = static_cast<float>(outH);
    if (c.clipped) {
        x0 = std::max(x0, std::floor(c.clip.x));
        y0 = std::max(y0, std::floor(c.clip.y));
        x1 = std::min(x1, std::ceil(c.clip.x + c.clip.width));
        y1 = std::min(y1, std::ceil(c.clip.y + c.clip.height));
    }
    if (x1 <= x0 || y1 <= y0) return;
    for (int i = 0; i + 2 < c.indexCount; i += 3) {
        const int* idx = frame.indices.data() + c.firstIndex + i;
        polygon.assign({vertices[idx[0]], vertices[idx[1]], vertices[idx[2]]});
        auto inside = [&](const SDL_Vertex& v) {
            return v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1;
        };
        if (inside(polygon[0]) && inside(polygon[1]) && inside(polygon[2])) {
            clipped.insert(clipped.end(), polygon.begin(), polygon.end());
            continue;
        }
        auto along = [](float a, float b, float edge) { return (edge - a) / (b - a); };
        ClipEdge(polygon, scratch, [&](const SDL_Vertex& v) { return v.position.x >= x0; },
                 [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.x, b.position.x, x0); });
        ClipEdge(polygon, scratch, [&](const SDL_Vertex& v) { return v.position.x <= x1; },
                 [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.x, b.position.x, x1); });
        ClipEdge(polygon, scratch, [&](const SDL_Vertex& v) { return v.position.y >= y0; },
                 [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.y, b.position.y, y0); });
        ClipEdge(polygon, scratch, [&](const SDL_Vertex& v) { return v.position.y <= y1; },
                 [&](const SDL_Vertex& a, const SDL_Vertex& b) { return along(a.position.y, b.position.y, y1); });
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            clipped.push_back(polygon[0]);
            clipped.push_back(polygon[k]);
            clipped.push_back(polygon[k + 1]);
        }
    }
}

// Texture coordinates are affine across a triangle, as positions and colours are, so cutting it where
// they leave the visible part keeps every drawn pixel where it was; what is cut off was transparent.
void SdlCanvas::KeepVisiblePart() {
    pending.swap(clipped);
    clipped.clear();
    const glm::vec2 from = visibleFrom, to = visibleTo;
    for (std::size_t t = 0; t + 2 < pending.size(); t += 3) {
        polygon.assign(pending.begin() + static_cast<std::ptrdiff_t>(t), pending.begin() + static_cast<std::ptrdiff_t>(t) + 3);
        ClipEdgeAt(polygon, scratch, 0, from.x, true);
        ClipEdgeAt(polygon, scratch, 0, to.x, false);
        ClipEdgeAt(polygon, scratch, 1, from.y, true);
        ClipEdgeAt(polygon, scratch, 1, to.y, false);
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            clipped.push_back(polygon[0]);
            clipped.push_back(polygon[k]);
            clipped.push_back(polygon[k + 1]);
        }
    }
    // From the raster's coordinates to the stored texels'.
    const glm::vec2 scale = 1.0f / (to - from);
    for (SDL_Vertex& v : clipped)
        v.tex_coord = {std::clamp((v.tex_coord.x - from.x) * scale.x, 0.0f, 1.0f),
                       std::clamp((v.tex_coord.y - from.y) * scale.y, 0.0f, 1.0f)};
}

// SDL's software renderer (2.26) interpolates a triangle's texture coordinates and colours in 32-bit
// integers: the triangle's area in pixels times the texture's width or height (or 255 for a colour)
// overflows past 2^28, and it then reads far outside the texture. A full-screen quad at 1000 x 1000
// with a 1024-pixel picture is already past it. So the triangles of such a command are cut into a
// grid of n x n smaller ones each. Every triangle of a command gets the same n and the grid points of
// an edge are computed from its two ends alone, so neighbours share their cut points: no cracks. The
// pieces go to SDL one triangle a call: within a call it merges two triangles that share an edge into
// one rectangle, and for pieces of a grid it took the wrong rectangle and left a triangle out.
namespace {
constexpr double SoftwareTriangleBudget = (1u << 28) * 0.75;  // area x texels, below the overflow

double TriangleArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs((static_cast<double>(b.position.x) - a.position.x) * (static_cast<double>(c.position.y) - a.position.y) -
                    (static_cast<double>(c.position.x) - a.position.x) * (static_cast<double>(b.position.y) - a.position.y)) *
           0.5;
}

// The point with weights (wa, wb, wc) / n; a point on an edge depends only on that edge's ends.
SDL_Vertex GridPoint(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int wa, int wb, int wc, int n) {
    const float fa = static_cast<float>(wa) / n, fb = static_cast<float>(wb) / n, fc = static_cast<float>(wc) / n;
    auto mix = [&](float x, float y, float z) { return x * fa + y * fb + z * fc; };
    auto mixByte = [&](Uint8 x, Uint8 y, Uint8 z) { return static_cast<Uint8>(std::lround(std::clamp(mix(x, y, z), 0.0f, 255.0f))); };
    return SDL_Vertex{{mix(a.position.x, b.position.x, c.position.x), mix(a.position.y, b.position.y, c.position.y)},
                      {mixByte(a.color.r, b.color.r, c.color.r), mixByte(a.color.g, b.color.g, c.color.g),
                       mixByte(a.color.b, b.color.b, c.color.b), mixByte(a.color.a, b.color.a, c.color.a)},
                      {mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
}
}  // namespace

static bool SameClip(const DrawCommand& a, const DrawCommand& b) {
    return a.clipped == b.clipped && (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                                                     a.clip.width == b.clip.width && a.clip.height == b.clip.height));
}

bool SdlCanvas::SplitLargeTriangles(SDL_Texture* texture) {
    int texelSpan = 0;
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        texelSpan = std::max(w, h);
    }
    bool uniform = true;
    for (const SDL_Vertex& v : clipped)
        uniform = uniform && std::memcmp(&v.color, &clipped.front().color, sizeof v.color) == 0;
    if (!uniform) texelSpan = std::max(texelSpan, 255);
    if (texelSpan == 0) return false;
    double largest = 0;
    for (std::size_t i = 0; i + 2 < clipped.size(); i += 3)
        largest = std::max(largest, TriangleArea(clipped[i], clipped[i + 1], clipped[i + 2]));
    const double ratio = largest * texelSpan / SoftwareTriangleBudget;
    if (ratio <= 1.0) return false;
    const int n = static_cast<int>(std::ceil(std::sqrt(ratio)));  // n x n pieces of 1/n^2 the area

    pending.swap(clipped);
    clipped.clear();
    for (std::size_t t = 0; t + 2 < pending.size(); t += 3) {
        const SDL_Vertex a = pending[t], b = pending[t + 1], c = pending[t + 2];
        auto at = [&](int i, int j) { return GridPoint(a, b, c, n - i - j, i, j, n); };
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + j < n; ++i) {
                const SDL_Vertex p = at(i, j), q = at(i + 1, j), r = at(i, j + 1);
                clipped.insert(clipped.end(), {p, q, r});
                if (i + j + 1 < n) clipped.insert(clipped.end(), {q, at(i + 1, j + 1), r});
            }
        }
    }
    return true;
}

void SdlCanvas::Draw(const RenderFrame& frame) {
    ++frameNumber;
    stages = SubmitStages{};
    const double cpuStart = ThreadCpuSeconds();
    // Rasters first: what finished since the last frame, then what this frame asks for. Pictures drawn
    // for the first time are waited for here, all at once, so they are made side by side.
    {
        StageTimer collectTime(stages.collectMs);
        CollectFinished();
    }
    awaited.clear();
    {
        StageTimer prepareTime(stages.prepareMs);
        for (const DrawCommand& c : frame.commands)
            if (c.kind == DrawCommand::Geometry && c.texture && c.indexCount > 0) Prepare(c);
    }
    {
        StageTimer waitTime(stages.waitMs);
        for (const Texture* texture : awaited) {
            Entry& entry = textures[texture];
            if (entry.staging) {
                ContinueStaged(entry, *texture, SIZE_MAX);
                continue;
            }
            if (!entry.pending) continue;
            ++stages.rastersWaited;
            Apply(entry, *texture, worker.Wait(entry.pending));
        }
    }
    StageTimer drawTime(stages.drawMs);
    vertices.resize(frame.vertices.size());
    for (std::size_t i = 0; i < frame.vertices.size(); ++i) {
        const DrawVertex& v = frame.vertices[i];
        // Nothing tiles a texture, and SDL's software renderer reads outside it for coordinates past its edge.
        vertices[i] = SDL_Vertex{{v.position.x, v.position.y},
                                 {v.r, v.g, v.b, v.a},
                                 {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    drawCalls = 0;
    textureRuns = 0;
    // The last draw's texture, blend and clip (null command: none since the last clear or text).
    const DrawCommand* runCommand = nullptr;
    SDL_Texture* runTexture = nullptr;
    SDL_BlendMode runMode = SDL_BLENDMODE_BLEND;
    for (const DrawCommand& c : frame.commands) {
        switch (c.kind) {
            case DrawCommand::Clear: {
                FlushBatch();
                runCommand = nullptr;
                SDL_RenderSetClipRect(renderer, nullptr);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
                SDL_SetRenderDrawColor(renderer, ch(c.color.r), ch(c.color.g), ch(c.color.b), ch(c.color.a));
                SDL_FRect r{c.clip.x, c.clip.y, c.clip.width, c.clip.height};
                SDL_RenderFillRectF(renderer, &r);
                break;
            }
            case DrawCommand::Geometry: {
                if (c.indexCount == 0) break;
                SDL_Texture* t = nullptr;
                visibleFrom = glm::vec2(0.0f);
                visibleTo = glm::vec2(1.0f);
                if (c.texture) {
                    t = TextureFor(c);
                    if (!t) break;  // reported once when it failed, or nothing of it shows
                } else if (atlasOn && !pages.empty()) {
                    // Colour only: the white block of a page (the one being drawn, if any), so it joins the run.
                    t = pages.front().texture;
                    for (const AtlasPage& page : pages)
                        if (page.texture == batchTexture) t = page.texture;
                    uvOffset = glm::vec2(WhiteBlock * 0.5f / static_cast<float>(AtlasPageSize));
                    uvScale = glm::vec2(0.0f);
                } else {
                    uvOffset = glm::vec2(0.0f);
                    uvScale = glm::vec2(1.0f);
                }
                SDL_BlendMode mode = c.blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
                if (!DrawableGeometry(frame, c)) break;
                ClipTriangles(frame, c);
                if (visibleFrom != glm::vec2(0.0f) || visibleTo != glm::vec2(1.0f)) KeepVisiblePart();
                if (clipped.empty()) break;
                if (uvScale != glm::vec2(1.0f) || uvOffset != glm::vec2(0.0f))
                    for (SDL_Vertex& v : clipped)
                        v.tex_coord = {uvOffset.x + v.tex_coord.x * uvScale.x, uvOffset.y + v.tex_coord.y * uvScale.y};
                if (!runCommand || t != runTexture || mode != runMode || !SameClip(c, *runCommand)) ++textureRuns;
                runCommand = &c;
                runTexture = t;
                runMode = mode;
                const bool joins = batchCommand && t == batchTexture && mode == batchMode && SameClip(c, *batchCommand);
                if (!joins) {
                    FlushBatch();
                    if (t) SDL_SetTextureBlendMode(t, mode);
                    SDL_SetRenderDrawBlendMode(renderer, mode);
                    SetClip(c);
                }
                if (software && SplitLargeTriangles(t)) {
                    FlushBatch();
                    for (std::size_t i = 0; i + 2 < clipped.size(); i += 3) {
                        SDL_RenderGeometry(renderer, t, clipped.data() + i, 3, nullptr, 0);
                        ++drawCalls;
                    }
                    break;
                }
                batch.insert(batch.end(), clipped.begin(), clipped.end());
                batchTexture = t;
                batchMode = mode;
                batchCommand = &c;
                break;
            }
            case DrawCommand::Text:
                FlushBatch();
                runCommand = nullptr;
                if (DrawText(c)) ++textureRuns;
                break;
        }
    }
    FlushBatch();
    SDL_RenderSetClipRect(renderer, nullptr);
    MakeAtlasPageAhead();
    stages.cpuMs = (ThreadCpuSeconds() - cpuStart) * 1000.0;
}

void SdlCanvas::FlushBatch() {
    if (!batch.empty()) {
        SDL_RenderGeometry(renderer, batchTexture, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
        ++drawCalls;
        batch.clear();
    }
    batchCommand = nullptr;
    batchTexture = nullptr;
}

bool SdlCanvas::DrawText(const DrawCommand& c) {
    const int size = std::clamp(static_cast<int>(std::lround(c.fontSize)), 1, 512);
    const int wrap = c.wrap ? std::max(1, static_cast<int>(c.rect.width)) : 0;
    std::uint64_t key = std::hash<std::string_view>()(c.text);
    key ^= (static_cast<std::uint64_t>(size) << 1) * 0x9E3779B97F4A7C15ull;
    key ^= (static_cast<std::uint64_t>(wrap) << 20) ^ (c.bold ? 0x5555ull : 0ull);
    TextEntry& entry = texts[key];
    if (!entry.texture || entry.text != c.text) {
        StageTimer textTime(stages.textMs);
        DestroyTexture(entry.texture);
        entry.text.assign(c.text);
        TTF_Font* font = fonts.Get(size, c.bold);
        if (!font) return false;
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), white, static_cast<Uint32>(wrap))
                                  : TTF_RenderUTF8_Blended(font, entry.text.c_str(), white);
        if (!s) return false;
        entry.texture = Upload(renderer, s);
        entry.size = {s->w, s->h};
        SDL_FreeSurface(s);
        if (!entry.texture) return false;
    }
    entry.lastUsed = frameNumber;
    float ax = c.align == UITextAlign::Left ? 0.0f : c.align == UITextAlign::Center ? 0.5f : 1.0f;
    float ay = c.verticalAlign == UITextVerticalAlign::Top ? 0.0f : c.verticalAlign == UITextVerticalAlign::Middle ? 0.5f : 1.0f;
    SDL_FRect dst{c.rect.x + (c.rect.width - entry.size.x) * ax, c.rect.y + (c.rect.height - entry.size.y) * ay,
                  static_cast<float>(entry.size.x), static_cast<float>(entry.size.y)};
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetTextureColorMod(entry.texture, ch(c.color.r), ch(c.color.g), ch(c.color.b));
    SDL_SetTextureAlphaMod(entry.texture, ch(c.color.a));
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SetClip(c);
    SDL_RenderCopyF(renderer, entry.texture, nullptr, &dst);
    ++drawCalls;
    return true;
}

void SdlCanvas::ReleaseUnused() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (!it->second.owner.Get()) {
            if (it->second.pending) worker.Forget(it->second.pending);
            FreeEntry(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts.begin(); it != texts.end();) {
        if (frameNumber - it->second.lastUsed > TextFramesKept) {
            DestroyTexture(it->second.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    KeepWithinBudget();
}

std::size_t SdlCanvas::TextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : textures) bytes += entry.Bytes();
    return bytes;
}

void SdlCanvas::KeepWithinBudget() {
    std::size_t bytes = TextureBytes();
    if (bytes <= textureBudget) return;
    evictable.clear();
    for (auto& [key, entry] : textures)
        if (entry.normal && !entry.pending && !entry.staging && entry.lastDrawn < frameNumber) evictable.push_back(&entry);
    std::sort(evictable.begin(), evictable.end(), [](const Entry* a, const Entry* b) { return a->lastDrawn < b->lastDrawn; });
    for (Entry* entry : evictable) {
        if (bytes <= textureBudget) break;
        bytes -= entry->Bytes();
        // The entry stays (its owner, its size state); the next draw asks for the raster again.
        FreeEntry(*entry);
        entry->raster = glm::ivec2(0);
    }
}

}  // namespace Engine
