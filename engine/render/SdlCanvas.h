#pragma once
// SdlCanvas: draws RenderFrames with an SDL_Renderer (a window's, or a software one into a surface for
// screenshots without a window). It keeps the rasterised textures and text of recent frames:
//   - PNGs decode once; SVGs rasterise at the size they are drawn, and again when that size has changed
//     by a lot and then held for a moment (so a zoom does not rasterise every frame);
//   - rasters are made on worker threads through the disk raster cache (RasterWorker): the pictures a
//     frame draws for the first time are made side by side and waited for, so nothing is drawn without
//     its art; a picture that only changes size keeps drawing its old raster until the new one is ready;
//   - grey and white (shine) copies are made on first use;
//   - entries of textures that are gone (UnloadUnusedAssets) are freed each frame, text not drawn for a
//     few seconds is dropped;
//   - a raster with a wide transparent border (layered art drawn at the whole picture's size) keeps only
//     its visible part, and the triangles drawn with it are cut to that part;
//   - rasters finished on the workers become textures at the start of the next frames within a budget
//     of bytes a frame (large ones in bands of rows), so those asked for ahead are resident before
//     they are first drawn and no frame uploads a level's art at once;
//   - small rasters share atlas pages, and consecutive draws of one texture (or page), blend and clip go
//     to the renderer as one call, so the board's tiles of every kind draw together;
//   - the rasters kept stay within a budget of bytes: past it, those drawn longest ago (never one drawn
//     in the current frame) are freed, and made again (from the disk cache) if they are drawn again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SubmitStages.h"
#include "engine/render/Texture.h"

namespace Engine {

// The font used for every label.
inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* DefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// TTF fonts by pixel size; needs no display, so headless text measuring uses it too.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null (with one logged error naming the file) when the font cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);
    glm::vec2 Measure(std::string_view text, float fontSize, bool bold, float wrapWidth);

private:
    std::unordered_map<int, TTF_Font*> fonts;  // key: size * 2 + bold
    bool reported = false;
    bool initialised = false;
    std::string scratch;
};

class SdlCanvas {
public:
    // Rasters are cached on disk in `rasterCacheFolder` (empty: not cached).
    SdlCanvas(SDL_Renderer* renderer, FontCache& fonts, std::filesystem::path rasterCacheFolder = RasterCache::DefaultFolder());
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Draws every command of the frame into the renderer's current target (no present).
    void Draw(const RenderFrame& frame);
    void ReleaseUnused();
    // Waits for the rasters still being made (new sizes of pictures already drawn) and takes them.
    void WaitForRasters();
    // Waits until the rasters being made are finished, leaving them to the next frames to take within
    // the upload budget.
    void WaitForRastersMade();
    // Asks the workers now for a picture that is about to be drawn for the first time, at `scale` raster
    // pixels per texture pixel (RasterScale of a picture drawn like it), so its first frame finds it made.
    // These jobs wait behind every other. Nothing is asked when `texture` has a raster or is being made,
    // unless it was not drawn yet and that raster's size is far from this scale's (it is made again).
    void RasterAhead(const Texture& texture, glm::vec2 scale);
    // The raster pixels per texture pixel of a picture's raster now ((0, 0) when it has none).
    glm::vec2 RasterScale(const Texture& texture) const;
    // Rasters asked for ahead so far.
    int RastersAhead() const { return rastersAhead; }

    int TextureCount() const { return static_cast<int>(textures.size()); }
    // The bytes of pixels the rasters kept hold, and the budget they are kept within: about three times
    // what the busiest frame of the game draws (5 MB, with layered art trimmed to what shows).
    std::size_t TextureBytes() const;
    static constexpr std::size_t DefaultTextureBudget = 16u << 20;
    void SetTextureBudget(std::size_t bytes) { textureBudget = bytes; }
    // Finished rasters become textures at the start of a frame, up to this many bytes written a frame
    // (a new texture's bytes count twice: the driver clears it when it is made), so those made ahead
    // are resident before the frame that first draws them and no frame uploads a whole level's art (a
    // software driver writes about a MB a ms). The first raster of a frame goes whatever its size, but
    // one for a texture of its own is cut into bands of rows over frames. A picture a frame draws first
    // is taken whole whatever the budget.
    static constexpr std::size_t DefaultUploadBudget = 1u << 20;
    void SetUploadBudget(std::size_t bytes) { uploadBudget = bytes; }
    // Calls to the renderer in the last Draw (geometry and text).
    int DrawCalls() const { return drawCalls; }
    // Runs in the last Draw of consecutive draws that share one texture (an atlas page counts as one),
    // blend and clip: each is what one call could draw. A text is a texture of its own.
    int TextureRuns() const { return textureRuns; }
    // Atlas pages: on by default except with SDL's software renderer, which cuts large triangles by the
    // texture's size (a page would make it cut every one). Rasters made later follow the setting.
    void UseAtlas(bool on) { atlasOn = on; }
    // 1 MB pages: a driver clears a page's texels when it makes it, and a 4 MB page cost its frame
    // 2.6 ms under a software one.
    static constexpr int AtlasPageSize = 512;
    static constexpr int AtlasMaxSide = 254;  // a raster this size or smaller goes on a page (with 1 px of edge)
    static constexpr int AtlasMaxPages = 16;
    static constexpr int WhiteBlock = 4;  // texels in a page's corner that untextured geometry samples
    int AtlasPages() const { return static_cast<int>(pages.size()); }
    // Rasters with a wide transparent border keep only what shows (TrimTransparentBorder), and their
    // triangles are cut to it. On by default except with SDL's software renderer, which rounds the
    // corners of the cut triangles to whole pixels. Rasters made later follow the setting.
    void TrimBorders(bool on) { trimOn = on; }
    bool InAtlas(const Texture* texture) const;
    // The raster size of a texture's cache entry (0, 0 when it has none).
    glm::ivec2 RasterSize(const Texture* texture) const;
    // The texture has a raster in a texture (or an atlas place) now: a frame draws it without waiting.
    bool Resident(const Texture* texture) const;
    // Pictures rasterised (or decoded) so far, and how many of them the disk cache held.
    int RastersMade() const { return rastersMade; }
    int RastersFromCache() const { return rastersFromCache; }
    // Where the last Draw spent its time and what it uploaded.
    const SubmitStages& LastStages() const { return stages; }

private:
    struct Entry {
        Ref<Texture> owner;
        SDL_Texture* normal = nullptr;
        SDL_Texture* gray = nullptr;
        SDL_Texture* white = nullptr;
        glm::ivec2 raster{0};
        glm::ivec2 stored{0};     // the texels of `normal`: the raster's visible part (or all of it)
        // The part of the raster's texture coordinates `normal` holds; nothing outside it shows.
        glm::vec2 visibleFrom{0.0f}, visibleTo{1.0f};
        bool nothingVisible = false;
        glm::ivec2 requested{0};  // the size the raster was asked for (its key in the disk cache)
        glm::ivec2 wanted{0};
        RasterWorker::Ticket pending = 0;  // a raster being made
        glm::ivec2 pendingSize{0};
        // A raster larger than the upload budget, made and on its way into its own texture a band of
        // rows a frame; `normal` (the old raster, if any) is drawn until it is all there.
        SDL_Texture* staging = nullptr;
        std::optional<PictureRaster> staged;
        int stagedRows = 0;
        glm::ivec2 stagedSize{0};  // the size it was asked for
        int steadyFrames = 0;
        std::uint32_t version = 0;
        bool failed = false;
        bool fixedSize = false;  // a new size failed: the raster it has stays
        long long lastDrawn = 0;  // frame number
        bool drawn = false;       // by a frame, not only asked for ahead
        int page = -1;               // atlas page of `normal`, or -1: a texture of its own
        glm::ivec2 atlasAt{0};       // its place on the page, edge included
        glm::ivec2 atlasSize{0};
        glm::vec2 uvOffset{0.0f};    // the raster's part of the page
        glm::vec2 uvScale{1.0f};
        std::size_t Bytes() const {
            const std::size_t one = static_cast<std::size_t>(raster.x) * static_cast<std::size_t>(raster.y) * 4;
            const std::size_t kept = static_cast<std::size_t>(stored.x) * static_cast<std::size_t>(stored.y) * 4;
            const std::size_t coming = staging && staged && staged->image ? staged->image->rgba.size() : 0;
            return (normal ? kept : 0) + (gray ? one : 0) + (white ? one : 0) + coming;
        }
    };
    struct TextEntry {
        std::string text;
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        long long lastUsed = 0;
    };

    // Asks for the rasters the command needs; a texture without any raster is listed in `awaited`.
    void Prepare(const DrawCommand& command);
    void Request(Entry& entry, const Texture& texture, glm::ivec2 size, bool ahead = false);
    void Apply(Entry& entry, const Texture& texture, PictureRaster raster);
    // Logs the raster's warnings and, when it has no image, its error; false then (the entry keeps its
    // raster, or is marked failed).
    bool Accept(Entry& entry, const Texture& texture, const PictureRaster& raster);
    SDL_Texture* NewTexture(const Texture& texture, const Image& image);
    // Uploads the next rows (as many as `maxBytes` holds, at least one); false when the renderer failed.
    bool UploadRows(SDL_Texture* texture, const Image& image, int& rowsDone, std::size_t maxBytes);
    void StartStaged(Entry& entry, const Texture& texture, PictureRaster raster);
    // Uploads more of the staged raster; once all of it is there it replaces the entry's raster.
    std::size_t ContinueStaged(Entry& entry, const Texture& texture, std::size_t maxBytes);  // the bytes written
    void DropStaged(Entry& entry);
    // Makes `uploaded` (or the atlas place at `at` on `page`) the entry's raster, freeing the old one.
    void Install(Entry& entry, const Texture& texture, const PictureRaster& raster, glm::ivec2 size, SDL_Texture* uploaded,
                 int page, glm::ivec2 at);
    void CollectFinished();
    SDL_Texture* TextureFor(const DrawCommand& command);
    void Rasterise(Entry& entry, const Texture& texture, glm::ivec2 size);
    SDL_Texture* Variant(Entry& entry, const Texture& texture, TextureVariant variant);
    SDL_Surface* Load(const Texture& texture, glm::ivec2 size);
    void FreeEntry(Entry& entry);
    // False when nothing was drawn (no font, or the text could not be made).
    bool DrawText(const DrawCommand& command);
    void SetClip(const DrawCommand& command);

    SDL_Renderer* renderer;
    FontCache& fonts;
    std::unordered_map<const Texture*, Entry> textures;
    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        AtlasPacker packer{{AtlasPageSize, AtlasPageSize}};
    };
    // Puts the raster on a page (uploading it with its edge); the page, or -1 when none has room.
    int PlaceInAtlas(const Image& image, glm::ivec2& at);
    // A raster of this size goes on a page rather than in a texture of its own.
    bool GoesInAtlas(glm::ivec2 size) const { return atlasOn && size.x <= AtlasMaxSide && size.y <= AtlasMaxSide; }
    // Adds an empty page; false when the renderer could not make it.
    bool MakeAtlasPage();
    // The next page is made in a frame that uploaded nothing, once no page can open a shelf of the
    // tallest size, rather than in the frame whose raster finds no room.
    void MakeAtlasPageAhead();
    void FlushBatch();
    std::vector<AtlasPage> pages;
    bool atlasOn = true;
    bool trimOn = true;
    std::vector<std::uint8_t> padded;
    // The draw being gathered: consecutive geometry of one texture, blend and clip.
    std::vector<SDL_Vertex> batch;
    SDL_Texture* batchTexture = nullptr;
    const DrawCommand* batchCommand = nullptr;
    SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
    glm::vec2 uvOffset{0.0f}, uvScale{1.0f};  // of the texture TextureFor returned last
    glm::vec2 visibleFrom{0.0f}, visibleTo{1.0f};  // its visible part, in the raster's coordinates
    // Cuts the triangles of `clipped` to the visible part and maps it to the stored texels.
    void KeepVisiblePart();
    int drawCalls = 0;
    int textureRuns = 0;
    std::vector<const Texture*> awaited;
    std::vector<Entry*> evictable;
    std::vector<const Texture*> inFlight;
    std::size_t textureBudget = DefaultTextureBudget;
    std::size_t uploadBudget = DefaultUploadBudget;
    void KeepWithinBudget();
    int rastersMade = 0;
    int rastersFromCache = 0;
    int rastersAhead = 0;
    RasterWorker worker;
    std::unordered_map<std::uint64_t, TextEntry> texts;
    // Cuts the command's triangles to the visible rectangle into `clipped`.
    void ClipTriangles(const RenderFrame& frame, const DrawCommand& c);
    // Software renderer only: cuts the triangles of `clipped` until each is small enough for it to draw
    // with `texture` (see SdlCanvas.cpp); true when it cut them.
    bool SplitLargeTriangles(SDL_Texture* texture);

    bool software = false;  // the renderer is SDL's software one

    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> clipped;
    std::vector<SDL_Vertex> polygon;
    std::vector<SDL_Vertex> scratch;
    std::vector<SDL_Vertex> pending;
    long long frameNumber = 0;
    SubmitStages stages;
};

}  // namespace Engine
