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
// Exit status is non-zero when any file fails to load, so the tool also serves as a smoke check.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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

int Sheet(const std::string& out, std::vector<std::string> args)
{
    int cell = 256;
    int cols = 0;
    bool gray = false;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--cell" && i + 1 < args.size())
            cell = std::atoi(args[++i].c_str());
        else if (args[i] == "--cols" && i + 1 < args.size())
            cols = std::atoi(args[++i].c_str());
        else if (args[i] == "--gray")
            gray = true;
        else
            files.push_back(args[i]);
    }
    if (files.empty() || cell <= 0)
        return 2;
    if (cols <= 0)
        cols = std::min<int>(static_cast<int>(files.size()), 6);
    const int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
    const int gap = 8;
    Surface canvas = MakeCanvas(cols * (cell + gap) + gap, rows * (cell + gap) + gap);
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

int Stack(const std::string& out, std::vector<std::string> args)
{
    int width = 600;
    SDL_Rect crop{0, 0, 0, 0};
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--width" && i + 1 < args.size())
            width = std::atoi(args[++i].c_str());
        else if (args[i] == "--crop" && i + 1 < args.size())
            std::sscanf(args[++i].c_str(), "%d,%d,%d,%d", &crop.x, &crop.y, &crop.w, &crop.h);
        else
            files.push_back(args[i]);
    }
    int fw = 0, fh = 0;
    if (files.empty() || width <= 0 || !NaturalSize(files[0], fw, fh))
        return 2;
    const int height = width * fh / fw;
    Surface canvas = MakeCanvas(width, height);
    FillChecker(canvas.get(), SDL_Rect{0, 0, width, height});
    int failures = 0;
    for (const std::string& file : files) {
        Surface image = LoadFitted(file, width, height);
        if (!image || !Blit(image.get(), canvas.get(), SDL_Rect{0, 0, width, height}))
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

int Place(const std::string& out, std::vector<std::string> args)
{
    if (args.empty())
        return 2;
    int width = 0, height = 0;
    if (std::sscanf(args[0].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        return 2;
    Surface canvas = MakeCanvas(width, height);
    FillChecker(canvas.get(), SDL_Rect{0, 0, width, height});
    int failures = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--bg" && i + 1 < args.size()) {
            unsigned rgb = static_cast<unsigned>(std::strtoul(args[++i].c_str(), nullptr, 16));
            SDL_FillRect(canvas.get(), nullptr,
                         SDL_MapRGBA(canvas->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255));
            continue;
        }
        const std::string& placement = args[i];
        const size_t at = placement.rfind('@');
        int x = 0, y = 0, w = 0, h = 0;
        if (at == std::string::npos) {
            std::fprintf(stderr, "artpreview: expected FILE@X,Y,W[,H], got %s\n", placement.c_str());
            ++failures;
            continue;
        }
        const std::string file = placement.substr(0, at);
        const int fields = std::sscanf(placement.c_str() + at + 1, "%d,%d,%d,%d", &x, &y, &w, &h);
        int fw = 0, fh = 0;
        if (fields < 3 || !NaturalSize(file, fw, fh)) {
            ++failures;
            continue;
        }
        if (fields == 3)
            h = w * fh / fw;
        Surface image = LoadFitted(file, w, h);
        if (!image || !Blit(image.get(), canvas.get(), SDL_Rect{x, y, w, h}))
            ++failures;
    }
    return Save(canvas.get(), out) && failures == 0 ? 0 : 1;
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: artpreview sheet OUT.png [--cell N] [--cols C] [--gray] FILE...\n"
                 "       artpreview stack OUT.png [--width W] [--crop X,Y,W,H] FILE...\n"
                 "       artpreview place OUT.png WxH [--bg RRGGBB] FILE@X,Y,W[,H]...\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        Usage();
        return 2;
    }
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artpreview: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    const std::string mode = argv[1];
    const std::string out = argv[2];
    std::vector<std::string> args(argv + 3, argv + argc);
    int result = 2;
    if (mode == "sheet")
        result = Sheet(out, args);
    else if (mode == "stack")
        result = Stack(out, args);
    else if (mode == "place")
        result = Place(out, args);
    if (result == 2)
        Usage();
    IMG_Quit();
    SDL_Quit();
    return result;
}
