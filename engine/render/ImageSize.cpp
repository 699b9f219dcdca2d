/*
 * Finds a picture's width and height from its bytes. ReadImageSize loads the whole file and picks
 * a parser by the path's ending, not by the content. The PNG parser reads fixed offsets in the
 * header; the SVG parser isolates the text of the root tag, pulls attributes out of it and
 * converts them to pixels. Both return a size or throw an error built by Broken.
 */
#include "engine/render/ImageSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine {
namespace {

std::runtime_error Broken(const std::string& name, const std::string& why) {
    return std::runtime_error("Picture '" + name + "' " + why);
}

// Only the characters of `s` are lowered, so `suffix` must be given in lower case: "A.PNG" ends
// with ".png".
bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// The value of attribute `key` inside the tag text, or empty.
std::string Attribute(const std::string& tag, const std::string& key) {
    std::size_t pos = 0;
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        bool startsWord = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        std::size_t p = pos + key.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        // A hit counts only at the start of a word and before an '=', so a search for "width"
        // passes over "stroke-width", where the character in front is '-'.
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char quote = tag[p];
                std::size_t end = tag.find(quote, p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
            // An unquoted or unterminated value ends the search as empty; later hits are not
            // tried.
            return {};
        }
        pos += key.size();
    }
    return {};
}

// A length in pixels: plain numbers and px, pt, pc, mm, cm, in. Percentages and junk give -1.
double Length(const std::string& value) {
    if (value.empty()) return -1;
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    // strtod leaves `end` at the start when it finds no number; otherwise what follows `end` is
    // the unit.
    if (end == value.c_str()) return -1;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (unit.empty() || unit == "px") return number;
    // At 96 pixels to the inch, 12pt gives 12 * 96 / 72 = 16.
    if (unit == "pt") return number * 96.0 / 72.0;
    if (unit == "pc") return number * 16.0;
    if (unit == "mm") return number * 96.0 / 25.4;
    if (unit == "cm") return number * 96.0 / 2.54;
    if (unit == "in") return number * 96.0;
    return -1;
}

}  // namespace

ImageSize ReadPngSize(const std::string& bytes, const std::string& name) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, the first chunk's length and type, and the two sizes fill bytes 0 to 23, so
    // the reads below stay in range.
    if (bytes.size() < 24) throw Broken(name, "is too short to be a PNG.");
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(bytes[i]) != signature[i]) throw Broken(name, "is not a PNG (bad signature).");
    if (bytes.compare(12, 4, "IHDR") != 0) throw Broken(name, "is a broken PNG (no IHDR chunk first).");
    // PNG stores the high byte first: 00 00 01 02 gives 258. The unsigned char casts keep bytes
    // above 127 from being sign-extended.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    unsigned w = be32(16), h = be32(20);
    // The upper limit of 1048576 also keeps the casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) throw Broken(name, "is a broken PNG (bad size).");
    return {static_cast<int>(w), static_cast<int>(h)};
}

ImageSize ReadSvgSize(const std::string& text, const std::string& name) {
    // The root element: skip the XML declaration, comments and a DOCTYPE before it.
    std::size_t pos = 0;
    // Each pass looks at the next '<' and jumps over a comment or declaration. The first other tag
    // ends the loop, with `pos` on it if it is <svg and npos if not.
    for (;;) {
        pos = text.find('<', pos);
        if (pos == std::string::npos) break;
        if (text.compare(pos, 4, "<!--") == 0) {
            pos = text.find("-->", pos + 4);
            if (pos != std::string::npos) pos += 3;
        } else if (text.compare(pos, 2, "<?") == 0 || text.compare(pos, 2, "<!") == 0) {
            pos = text.find('>', pos + 2);
        } else {
            char next = pos + 4 < text.size() ? text[pos + 4] : '\0';
            if (text.compare(pos, 4, "<svg") != 0 || !(std::isspace(static_cast<unsigned char>(next)) || next == '>'))
                pos = std::string::npos;
            break;
        }
        if (pos == std::string::npos) break;
    }
    // With `pos` at npos this finds nothing either, so a text without an <svg> root ends in the
    // same throw.
    std::size_t end = text.find('>', pos);
    if (end == std::string::npos) throw Broken(name, "is a broken SVG (the <svg> tag is not closed).");
    const std::string tag = text.substr(pos + 4, end - pos - 4);

    double w = Length(Attribute(tag, "width"));
    double h = Length(Attribute(tag, "height"));
    double vw = -1, vh = -1;
    double minX, minY;
    // viewBox numbers may be separated by spaces or commas.
    std::string raw = Attribute(tag, "viewBox");
    for (char& c : raw)
        if (c == ',') c = ' ';
    std::istringstream numbers(raw);
    // All four numbers must parse, or the viewBox is ignored as a whole. Both sizes are then
    // positive or both -1, so testing `vw` alone is enough to divide by either below.
    if (numbers >> minX >> minY >> vw >> vh) {
        if (vw <= 0 || vh <= 0) vw = vh = -1;
    } else {
        vw = vh = -1;
    }
    // A missing width or height follows the viewBox, keeping its aspect when the other is given.
    if (w <= 0 && h > 0 && vw > 0) w = h * vw / vh;
    // Width 50 with viewBox "0 0 200 100" gives height 50 * 100 / 200 = 25. Percentages count as
    // missing here, since Length returns -1 for them.
    if (h <= 0 && w > 0 && vw > 0) h = w * vh / vw;
    if (w <= 0) w = vw;
    if (h <= 0) h = vh;
    if (w <= 0 || h <= 0) throw Broken(name, "has no usable size (width/height or viewBox on <svg>).");
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

ImageSize ReadImageSize(const std::string& path) {
    // Binary mode prevents newline translation, which would shift the PNG offsets on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Broken(path, "could not be opened.");
    std::ostringstream content;
    content << file.rdbuf();
    const std::string bytes = content.str();
    if (EndsWith(path, ".png")) return ReadPngSize(bytes, path);
    if (EndsWith(path, ".svg")) return ReadSvgSize(bytes, path);
    throw Broken(path, "is neither a PNG nor an SVG.");
}

}  // namespace Engine
