// artpreview: renders SVG art with SDL2_image, the loader the game itself uses, so what the
// sheets show is what the game will draw.
//
//   artpreview sheet OUT.png [--cell N] [--cols C] [--gray] FILE...
//       a grid of cells, each file fitted into an N x N cell (default 256) on a checkerboard;
//       --gray drops colour, to check that the tiles still differ by shape alone
//   artpreview stack OUT.png [--width W] [--crop X,Y,W,H] FILE...
//       the files drawn over each other in order, each fitted to the first file's frame (girl layers);
//       --crop keeps only that rectangle of the result (in output pixels), for a close look
//   artpreview place OUT.png WxH [--bg RRGGBB] FILE@X,Y,W[,H]...
//       each file fitted into the box at X,Y of size W x H (H defaults to W scaled by the file's aspect)
//
// Exit status is 1 when any file fails to load, so the tool also serves as a smoke check, and 2 for a
// command line it refuses.
#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeCanvas(int w, int h)
{
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Light grey checkerboard, so transparent areas and white art both stay visible.
void FillChecker(SDL_Surface* canvas, const SDL_Rect& area, int square = 16)
{
    for (int y = area.y; y < area.y + area.h; y += square) {
        for (int x = area.x; x < area.x + area.w; x += square) {
            bool dark = ((x - area.x) / square + (y - area.y) / square) % 2 != 0;
            SDL_Rect r{x, y, std::min(square, area.x + area.w - x), std::min(square, area.y + area.h - y)};
            SDL_FillRect(canvas, &r, dark ? SDL_MapRGBA(canvas->format, 200, 200, 206, 255)
                                          : SDL_MapRGBA(canvas->format, 236, 236, 240, 255));
        }
    }
}

// The SVG's own size, from a plain load.
bool NaturalSize(const std::string& path, int& w, int& h)
{
    Surface s(IMG_Load(path.c_str()));
    if (!s) {
        std::fprintf(stderr, "artpreview: cannot load %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    w = s->w;
    h = s->h;
    return true;
}

// Rasterises the file fitted into w x h (aspect kept), straight from the vector data.
Surface LoadFitted(const std::string& path, int w, int h)
{
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        std::fprintf(stderr, "artpreview: cannot open %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    Surface s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!s)
        std::fprintf(stderr, "artpreview: cannot render %s: %s\n", path.c_str(), IMG_GetError());
    return s;
}

bool Blit(SDL_Surface* image, SDL_Surface* canvas, const SDL_Rect& box)
{
    // Centre the rendered image in its box.
    SDL_Rect dst{box.x + (box.w - image->w) / 2, box.y + (box.h - image->h) / 2, image->w, image->h};
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    return SDL_BlitSurface(image, nullptr, canvas, &dst) == 0;
}

// Replaces every pixel by its luminance (Rec. 709 weights).
void ToGray(SDL_Surface* canvas)
{
    SDL_LockSurface(canvas);
    for (int y = 0; y < canvas->h; ++y) {
        auto* row = static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch;
        for (int x = 0; x < canvas->w; ++x) {
            Uint8* p = row + x * 4; // RGBA32: bytes are R, G, B, A in memory
            const Uint8 l = static_cast<Uint8>(0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2] + 0.5f);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(canvas);
}

bool Save(SDL_Surface* canvas, const std::string& out)
{
    if (IMG_SavePNG(canvas, out.c_str()) != 0) {
        std::fprintf(stderr, "artpreview: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// Sizes in pixels the tool accepts for any side of an image.
constexpr int MaxSide = 8192;

// The whole text as one whole number from low to high.
bool ParseInt(std::string_view text, int low, int high, int& value)
{
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < low || n > high)
        return false;
    value = n;
    return true;
}

// "a,b,c[,d]": one number per range, at least `required` of them, each within its range; false for
// anything else.
bool ParseInts(std::string_view text, const std::vector<std::pair<int, int>>& ranges, std::size_t required,
               std::vector<int>& values)
{
    values.clear();
    while (values.size() < ranges.size()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        int n = 0;
        if (!ParseInt(text.substr(0, comma), ranges[values.size()].first, ranges[values.size()].second, n))
            return false;
        values.push_back(n);
        if (comma == text.size())
            return values.size() >= required;
        text.remove_prefix(comma + 1);
    }
    return false; // more numbers than ranges
}

const std::vector<std::pair<int, int>> CropRanges = {{0, MaxSide}, {0, MaxSide}, {1, MaxSide}, {1, MaxSide}};
const std::vector<std::pair<int, int>> BoxRanges = {
    {-MaxSide, MaxSide}, {-MaxSide, MaxSide}, {1, MaxSide}, {1, MaxSide}};

CLI::Validator Rectangle()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::vector<int> v;
            return ParseInts(text, CropRanges, 4, v)
                       ? std::string()
                       : "expected X,Y,W,H in pixels (W and H from 1 to " + std::to_string(MaxSide) + ")";
        },
        "X,Y,W,H");
}

CLI::Validator Colour()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const bool hex = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
                                 return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                             });
            return hex ? std::string() : "expected six hexadecimal digits, RRGGBB";
        },
        "RRGGBB");
}

CLI::Validator CanvasSize()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::size_t x = text.find('x');
            int w = 0, h = 0;
            const bool ok = x != std::string::npos && ParseInt(std::string_view(text).substr(0, x), 1, MaxSide, w) &&
                            ParseInt(std::string_view(text).substr(x + 1), 1, MaxSide, h);
            return ok ? std::string() : "expected WxH, each from 1 to " + std::to_string(MaxSide) + " pixels";
        },
        "WxH");
}

int Sheet(const std::string& out, const std::vector<std::string>& files, int cell, int cols, bool gray)
{
    if (cols <= 0)
        cols = std::min<int>(static_cast<int>(files.size()), 6);
    const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    const int gap = 8;
    const long long width = static_cast<long long>(cols) * (cell + gap) + gap;
    const long long height = static_cast<long long>(rows) * (cell + gap) + gap;
    if (width > MaxSide || height > MaxSide) {
        std::fprintf(stderr,
                     "artpreview: a sheet of %lldx%lld pixels is too large (at most %d a side); use a smaller "
                     "--cell or fewer files\n",
                     width, height, MaxSide);
        return 2;
    }
    Surface canvas = MakeCanvas(static_cast<int>(width), static_cast<int>(height));
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 70, 70, 84, 255));
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SDL_Rect box{gap + static_cast<int>(i % cols) * (cell + gap), gap + static_cast<int>(i / cols) * (cell + gap),
                     cell, cell};
        FillChecker(canvas.get(), box);
        Surface image = LoadFitted(files[i], cell, cell);
        if (!image || !Blit(image.get(), canvas.get(), box))
            ++failures;
    }
    if (gray)
        ToGray(canvas.get());
    return Save(canvas.get(), out) && failures == 0 ? 0 : 1;
}

int Stack(const std::string& out, const std::vector<std::string>& files, int width, const std::string& cropText)
{
    SDL_Rect crop{0, 0, 0, 0};
    std::vector<int> c;
    if (!cropText.empty() && ParseInts(cropText, CropRanges, 4, c))
        crop = SDL_Rect{c[0], c[1], c[2], c[3]};
    int fw = 0, fh = 0;
    if (!NaturalSize(files[0], fw, fh))
        return 1;
    const long long height = fw > 0 ? static_cast<long long>(width) * fh / fw : 0;
    if (height < 1 || height > MaxSide) {
        std::fprintf(stderr, "artpreview: %s drawn %d pixels wide would be %lld pixels tall (1 to %d)\n",
                     files[0].c_str(), width, height, MaxSide);
        return 2;
    }
    Surface canvas = MakeCanvas(width, static_cast<int>(height));
    FillChecker(canvas.get(), SDL_Rect{0, 0, width, static_cast<int>(height)});
    int failures = 0;
    for (const std::string& file : files) {
        Surface image = LoadFitted(file, width, static_cast<int>(height));
        if (!image || !Blit(image.get(), canvas.get(), SDL_Rect{0, 0, width, static_cast<int>(height)}))
            ++failures;
    }
    if (crop.w > 0 && crop.h > 0) {
        Surface part = MakeCanvas(crop.w, crop.h);
        SDL_SetSurfaceBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(canvas.get(), &crop, part.get(), nullptr);
        canvas = std::move(part);
    }
    return Save(canvas.get(), out) && failures == 0 ? 0 : 1;
}

int Place(const std::string& out, const std::string& size, const std::vector<std::string>& placements,
          const std::string& background)
{
    const std::size_t x = size.find('x');
    int width = 0, height = 0;
    ParseInt(std::string_view(size).substr(0, x), 1, MaxSide, width);
    ParseInt(std::string_view(size).substr(x + 1), 1, MaxSide, height);
    Surface canvas = MakeCanvas(width, height);
    FillChecker(canvas.get(), SDL_Rect{0, 0, width, height});
    if (!background.empty()) {
        const unsigned rgb = static_cast<unsigned>(std::strtoul(background.c_str(), nullptr, 16));
        SDL_FillRect(canvas.get(), nullptr,
                     SDL_MapRGBA(canvas->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255));
    }
    int failures = 0;
    for (const std::string& placement : placements) {
        const size_t at = placement.rfind('@');
        std::vector<int> box;
        if (at == std::string::npos || !ParseInts(std::string_view(placement).substr(at + 1), BoxRanges, 3, box)) {
            std::fprintf(stderr, "artpreview: expected FILE@X,Y,W[,H] (W and H from 1 to %d), got %s\n", MaxSide,
                         placement.c_str());
            ++failures;
            continue;
        }
        const std::string file = placement.substr(0, at);
        int fw = 0, fh = 0;
        if (!NaturalSize(file, fw, fh)) {
            ++failures;
            continue;
        }
        const int w = box[2];
        const int h =
            box.size() == 4
                ? box[3]
                : static_cast<int>(std::clamp<long long>(fw > 0 ? static_cast<long long>(w) * fh / fw : w, 1, MaxSide));
        Surface image = LoadFitted(file, w, h);
        if (!image || !Blit(image.get(), canvas.get(), SDL_Rect{box[0], box[1], w, h}))
            ++failures;
    }
    return Save(canvas.get(), out) && failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Renders SVG art with SDL2_image into PNG contact sheets."};
    cli.set_version_flag("--version", "artpreview " GLEAM_VERSION);
    cli.require_subcommand(1);
    std::string out;
    std::vector<std::string> files;

    auto* sheet = cli.add_subcommand("sheet", "A grid of cells, each file fitted into one cell on a checkerboard");
    int cell = 256, cols = 0;
    bool gray = false;
    sheet->add_option("OUT", out, "The PNG to write")->required();
    sheet->add_option("--cell", cell, "Cell size in pixels (default 256)")->check(CLI::Range(1, MaxSide));
    sheet->add_option("--cols", cols, "Cells a row (default: up to 6)")->check(CLI::Range(1, 256));
    sheet->add_flag("--gray", gray, "Drop colour, to check that the tiles still differ by shape alone");
    sheet->add_option("FILE", files, "The SVG files")->required();

    auto* stack = cli.add_subcommand("stack", "The files drawn over each other in order (girl layers)");
    int width = 600;
    std::string crop;
    stack->add_option("OUT", out, "The PNG to write")->required();
    stack->add_option("--width", width, "Width in pixels (default 600)")->check(CLI::Range(1, MaxSide));
    stack->add_option("--crop", crop, "Keep only this rectangle of the result, in output pixels")->check(Rectangle());
    stack->add_option("FILE", files, "The SVG files, the first one setting the frame")->required();

    auto* place = cli.add_subcommand("place", "Each file fitted into its own box on a canvas");
    std::string size, background;
    std::vector<std::string> placements;
    place->add_option("OUT", out, "The PNG to write")->required();
    place->add_option("SIZE", size, "The canvas as WxH in pixels")->required()->check(CanvasSize());
    place->add_option("--bg", background, "Background colour instead of the checkerboard")->check(Colour());
    place->add_option("PLACEMENT", placements, "FILE@X,Y,W[,H]: H defaults to W scaled by the file's aspect")
        ->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artpreview: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    int result = 2;
    if (sheet->parsed())
        result = Sheet(out, files, cell, cols, gray);
    else if (stack->parsed())
        result = Stack(out, files, width, crop);
    else if (place->parsed())
        result = Place(out, size, placements, background);
    IMG_Quit();
    SDL_Quit();
    return result;
}
