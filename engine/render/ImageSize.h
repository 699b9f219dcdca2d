#pragma once
// Reads the pixel size of a picture file without decoding it: the IHDR chunk of a PNG, the root
// width/height (or viewBox) of an SVG. Headless runs need sizes only, so they never rasterise.
#include <string>

namespace Engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Throws std::runtime_error naming the file when it is missing, of another kind, or broken.
ImageSize ReadImageSize(const std::string& path);

// The same from bytes already read; `name` is used in error messages.
ImageSize ReadPngSize(const std::string& bytes, const std::string& name);
ImageSize ReadSvgSize(const std::string& text, const std::string& name);

}  // namespace Engine
