#pragma once
// NineSlice: the grid a sliced picture is drawn on. The corners keep the border's size, the edges
// stretch along their length and the middle both ways. When the drawn rectangle is smaller than two
// borders, both borders of that axis shrink in proportion, so the picture never turns inside out.
//
// Everything is in unit coordinates of the drawn rectangle (s across, t up) and of the texture (u, v up):
// cell (i, j) spans s[i]..s[i + 1], t[j]..t[j + 1] and shows u[i]..u[i + 1], v[j]..v[j + 1].
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"

namespace Engine {

struct NineSlice {
    float s[4], t[4];
    float u[4], v[4];

    // size: the drawn rectangle; border: left, bottom, right, top widths in the drawn units; uv: the
    // sprite's part of its texture; borderUv: the same border as fractions of the sprite's rect.
    static NineSlice Make(glm::vec2 size, glm::vec4 border, const Rect& uv, glm::vec4 borderUv) {
        NineSlice n{};
        auto axis = [](float length, float low, float high, float lowUv, float highUv, const float uvStart,
                       const float uvLength, float (&pos)[4], float (&tex)[4]) {
            low = std::max(low, 0.0f);
            high = std::max(high, 0.0f);
            if (low + high > length && low + high > 0.0f) {
                const float k = length / (low + high);
                low *= k;
                high *= k;
            }
            const float len = std::max(length, 1e-6f);
            pos[0] = 0.0f;
            pos[1] = low / len;
            pos[2] = 1.0f - high / len;
            pos[3] = 1.0f;
            tex[0] = uvStart;
            tex[1] = uvStart + uvLength * lowUv;
            tex[2] = uvStart + uvLength * (1.0f - highUv);
            tex[3] = uvStart + uvLength;
        };
        axis(size.x, border.x, border.z, borderUv.x, borderUv.z, uv.x, uv.width, n.s, n.u);
        axis(size.y, border.y, border.w, borderUv.y, borderUv.w, uv.y, uv.height, n.t, n.v);
        return n;
    }
    // A cell of no area is skipped when drawing.
    bool Empty(int i, int j) const { return s[i + 1] - s[i] <= 0.0f || t[j + 1] - t[j] <= 0.0f; }
};

}  // namespace Engine
