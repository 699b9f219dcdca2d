// picture-variety FILE: exits 0 when the PNG shows a picture, 1 when it is one flat colour (or nearly so)
// or cannot be read. A drawn frame of the game has many colours and no colour covering most of it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <unordered_map>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture-variety FILE.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "picture-variety: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) {
        std::fprintf(stderr, "picture-variety: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::unordered_map<std::uint32_t, long> counts;
    const long pixels = static_cast<long>(surface->w) * surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<long>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) ++counts[row[x]];
    }
    SDL_FreeSurface(surface);
    long most = 0;
    for (const auto& [colour, count] : counts) most = count > most ? count : most;
    const double share = pixels > 0 ? static_cast<double>(most) / static_cast<double>(pixels) : 1.0;
    std::printf("%s: %ld pixels, %zu colours, the commonest covers %.1f%%\n", argv[1], pixels, counts.size(),
                share * 100.0);
    // A few hundred colours at least, and no colour over three quarters of the frame.
    const bool varied = counts.size() >= 256 && share < 0.75;
    if (!varied) std::fprintf(stderr, "picture-variety: %s is nearly one flat colour\n", argv[1]);
    return varied ? 0 : 1;
}
