/*
 * Provides ray casts, closest points, overlap tests and swept spheres for simple shapes. The
 * larger queries build on the smaller ones: sphere overlaps measure the distance to a closest
 * point, box and triangle overlaps search for a separating axis, and sphere casts follow the
 * centre's ray against the shape grown by the radius. Casts that start inside a solid or already
 * overlapping report no hit. Outputs have meaning only when a function returns true.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Geometry {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-7f;

// Separating-axis test of two convex point sets along one axis.
template <int NA, int NB>
bool SeparatedAlong(const glm::vec3& axis, const glm::vec3 (&a)[NA], const glm::vec3 (&b)[NB]) {
    // Crossing parallel edges gives a vector near zero, on which everything projects to one point.
    // Answering "not separated" leaves the decision to the other axes.
    if (glm::dot(axis, axis) < 1e-12f) return false;  // parallel edges give no axis
    float minA = kInf, maxA = -kInf, minB = kInf, maxB = -kInf;
    for (const auto& p : a) {
        float d = glm::dot(p, axis);
        minA = std::min(minA, d);
        maxA = std::max(maxA, d);
    }
    for (const auto& p : b) {
        float d = glm::dot(p, axis);
        minB = std::min(minB, d);
        maxB = std::max(maxB, d);
    }
    // Strict comparison: ranges that just touch don't separate, so touching shapes count as
    // overlapping.
    return maxA < minB || maxB < minA;
}

void BoxCorners(const OrientedBox& box, glm::vec3 (&out)[8]) {
    for (int i = 0; i < 8; ++i) out[i] = box.Corner(i);
}

}  // namespace

glm::vec3 OrientedBox::Corner(int i) const {
    // The three low bits of i pick the sides: corner 5 has bits 1 and 4 set, giving (+, -, +).
    glm::vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    return center + axis[0] * (s.x * half.x) + axis[1] * (s.y * half.y) + axis[2] * (s.z * half.z);
}

// Clips the ray against the three pairs of faces; it is inside the box from the latest entry to
// the earliest exit. From (-5, 0, 0) along +x into a box of half size 1, x gives 4 and 6, so
// tEnter is 4 and the normal is (-1, 0, 0). The direction need not be unit length; tEnter is then
// in multiples of it.
bool RayAabb(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& min, const glm::vec3& max, float& tEnter,
             glm::vec3& normal) {
    float tMin = -kInf, tMax = kInf;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it stays between them or misses
        // outright. This also avoids dividing by zero.
        if (std::abs(dir[i]) < kEps) {
            if (origin[i] < min[i] || origin[i] > max[i]) return false;
            continue;
        }
        float inv = 1.0f / dir[i];
        float t1 = (min[i] - origin[i]) * inv;
        float t2 = (max[i] - origin[i]) * inv;
        float sign = -1.0f;  // entering through the min face
        // Travelling in the negative direction meets the max face first, so the two swap and the
        // normal turns positive.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (enterAxis < 0 || tMin < 0.0f) return false;  // starts inside, or the box is behind
    tEnter = tMin;
    normal = glm::vec3(0.0f);
    normal[enterAxis] = enterSign;
    return true;
}

// Solves t² + 2bt + c = 0 for the nearer root, which needs a unit direction. From (0, 0, -5) along
// +z at a sphere of radius 2 on the origin, b is -5, c is 21 and disc is 4, so t is 3.
bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float radius, float& t) {
    glm::vec3 m = origin - center;
    float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    float b = glm::dot(m, dir);
    if (b > 0.0f) return false;   // outside and pointing away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// This is the Möller–Trumbore test. On a hit, u and v are the weights of corners b and c, and
// corner a has 1 - u - v.
bool RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const Triangle& tri, float& t, float& u, float& v) {
    glm::vec3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
    // With clockwise front faces in a left-handed world, cross(b - a, c - a) points out of the front.
    glm::vec3 n = glm::cross(e1, e2);
    // Rejects triangles met from behind and rays parallel to the plane before the costlier steps.
    if (glm::dot(dir, n) >= 0.0f) return false;
    glm::vec3 p = glm::cross(dir, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    glm::vec3 s = origin - tri.a;
    u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    glm::vec3 q = glm::cross(s, e1);
    v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0.0f;
}

// Takes the nearest entry among the side of the cylinder and the spheres at both ends. The
// direction must be unit length, because the terms below leave out its squared length.
bool RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& p, const glm::vec3& q, float radius,
                float& t) {
    glm::vec3 axis = q - p;
    float len2 = glm::dot(axis, axis);
    if (len2 < 1e-12f) return RaySphere(origin, dir, p, radius, t);
    glm::vec3 closest = ClosestPointOnSegment(origin, p, q);
    if (glm::dot(origin - closest, origin - closest) <= radius * radius) return false;  // starts inside
    float best = kInf;
    // Infinite cylinder, kept where the hit lies between the caps.
    glm::vec3 m = origin - p;
    float md = glm::dot(m, axis), nd = glm::dot(dir, axis);
    // The quadratic is scaled by len2 so the axis needn't be normalised. For p (0, 0, 0), q (0, 4,
    // 0), radius 1 and a ray from (-5, 2, 0) along +x, a is 16, b is -80 and c is 384, so tc is
    // (80 - 16) / 16 = 4.
    float a = len2 - nd * nd;
    float k = glm::dot(m, m) - radius * radius;
    float b = len2 * glm::dot(m, dir) - nd * md;
    float c = len2 * k - md * md;
    // A ray parallel to the axis has no single side crossing; only the end spheres can be entered.
    if (std::abs(a) > 1e-9f) {
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float tc = (-b - std::sqrt(disc)) / a;
            // Position along the axis scaled by its length: 0 at p and len2 at q. Hits beyond
            // either end belong to the spheres.
            float s = md + tc * nd;
            if (tc >= 0.0f && s >= 0.0f && s <= len2) best = tc;
        }
    }
    float ts;
    // The end spheres lie within the capsule, so their hits can't come before its true entry, and
    // the minimum stays correct.
    if (RaySphere(origin, dir, p, radius, ts)) best = std::min(best, ts);
    if (RaySphere(origin, dir, q, radius, ts)) best = std::min(best, ts);
    if (best == kInf) return false;
    t = best;
    return true;
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment with no length would divide by zero; either end is the answer.
    if (len2 < 1e-12f) return a;
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const Triangle& tri) {
    // Voronoi regions of the triangle (Ericson, Real-Time Collision Detection 5.1.5).
    const glm::vec3 &a = tri.a, &b = tri.b, &c = tri.c;
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // Both projections point away from the triangle, so corner a is nearest. The tests for b and c
    // follow the same pattern.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // A vc of zero or less puts p on or beyond edge ab, and the fraction is its place along that
    // edge. With ab 4 long and p projecting 1 from a, d1 is 4 and d3 is -12, so the fraction is 4
    // / 16 = 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face region is left; dividing by the sum makes the three weights add up to 1.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

glm::vec3 ClosestPointOnBox(const glm::vec3& p, const OrientedBox& box) {
    glm::vec3 d = p - box.center;
    glm::vec3 result = box.center;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float along = glm::dot(d, box.axis[i]);
        float s = std::clamp(along, -box.half[i], box.half[i]);
        // Exact comparison works here because clamp returns the value unchanged when it is in
        // range.
        inside = inside && s == along;
        result += box.axis[i] * s;
    }
    return inside ? p : result;  // exact for inside points, without rounding through the axes
}

// Differs from ClosestPointOnBox only for points inside, which are moved to the boundary instead
// of returned as they are.
glm::vec3 ClosestPointOnBoxSurface(const glm::vec3& p, const OrientedBox& box) {
    glm::vec3 d = p - box.center;
    glm::vec3 local;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        local[i] = glm::dot(d, box.axis[i]);
        if (std::abs(local[i]) > box.half[i]) inside = false;
    }
    if (!inside) return ClosestPointOnBox(p, box);
    // Push out through the nearest face.
    int axis = 0;
    float best = kInf;
    for (int i = 0; i < 3; ++i) {
        // Distance to the nearer face on this axis. With half sizes (1, 2, 3) and local point
        // (0.5, 0, 0) the gaps are 0.5, 2 and 3, so the point leaves through +x.
        float gap = box.half[i] - std::abs(local[i]);
        if (gap < best) {
            best = gap;
            axis = i;
        }
    }
    // A coordinate of exactly zero goes to the positive face.
    local[axis] = local[axis] < 0.0f ? -box.half[axis] : box.half[axis];
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// Two convex boxes are apart exactly when some axis separates them. The candidates are the 3 face
// normals of each box and the 9 cross products of their edges, 15 in all, and the first that
// separates ends the search.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    glm::vec3 ca[8], cb[8];
    BoxCorners(a, ca);
    BoxCorners(b, cb);
    for (int i = 0; i < 3; ++i) {
        if (SeparatedAlong(a.axis[i], ca, cb)) return false;
        if (SeparatedAlong(b.axis[i], ca, cb)) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (SeparatedAlong(glm::cross(a.axis[i], b.axis[j]), ca, cb)) return false;
    return true;
}

bool SphereOverlapsBox(const glm::vec3& center, float radius, const OrientedBox& box) {
    // For a centre inside the box this is zero, so the sphere overlaps whatever its radius.
    glm::vec3 d = center - ClosestPointOnBox(center, box);
    return glm::dot(d, d) <= radius * radius;
}

bool SphereOverlapsTriangle(const glm::vec3& center, float radius, const Triangle& tri) {
    glm::vec3 d = center - ClosestPointOnTriangle(center, tri);
    return glm::dot(d, d) <= radius * radius;
}

// Tries 13 axes: the triangle's normal, the 3 box axes and the 9 cross products of box axes with
// triangle edges.
bool TriangleOverlapsBox(const Triangle& tri, const OrientedBox& box) {
    glm::vec3 t[3] = {tri.a, tri.b, tri.c};
    glm::vec3 c[8];
    BoxCorners(box, c);
    glm::vec3 edges[3] = {tri.b - tri.a, tri.c - tri.b, tri.a - tri.c};
    if (SeparatedAlong(glm::cross(edges[0], edges[1]), t, c)) return false;
    for (int i = 0; i < 3; ++i) {
        if (SeparatedAlong(box.axis[i], t, c)) return false;
        for (int j = 0; j < 3; ++j)
            if (SeparatedAlong(glm::cross(box.axis[i], edges[j]), t, c)) return false;
    }
    return true;
}

bool TrianglesOverlap(const Triangle& a, const Triangle& b) {
    glm::vec3 ta[3] = {a.a, a.b, a.c}, tb[3] = {b.a, b.b, b.c};
    glm::vec3 ea[3] = {a.b - a.a, a.c - a.b, a.a - a.c}, eb[3] = {b.b - b.a, b.c - b.b, b.a - b.c};
    glm::vec3 na = glm::cross(ea[0], ea[1]), nb = glm::cross(eb[0], eb[1]);
    if (SeparatedAlong(na, ta, tb) || SeparatedAlong(nb, ta, tb)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (SeparatedAlong(glm::cross(ea[i], eb[j]), ta, tb)) return false;
    // Coplanar triangles need the in-plane edge normals as well.
    for (int i = 0; i < 3; ++i) {
        // In one shared plane the edge cross products all run along the normal, where both
        // triangles project to the same value and can't separate. These axes lie in the plane, at
        // right angles to the edges.
        if (SeparatedAlong(glm::cross(na, ea[i]), ta, tb)) return false;
        if (SeparatedAlong(glm::cross(nb, eb[i]), ta, tb)) return false;
    }
    return true;
}

bool SphereCastBox(const glm::vec3& origin, const glm::vec3& dir, float radius, const OrientedBox& box, float& t,
                   glm::vec3& point) {
    if (SphereOverlapsBox(origin, radius, box)) return false;
    // Work in the box's frame, where the swept shape is the box grown by the radius: three boxes grown
    // along one axis each, and a capsule along each of the twelve edges (their caps cover the corners).
    glm::vec3 o, d;
    for (int i = 0; i < 3; ++i) {
        // The box axes must be unit length and perpendicular, so that t found in this frame is
        // also the world distance.
        o[i] = glm::dot(origin - box.center, box.axis[i]);
        d[i] = glm::dot(dir, box.axis[i]);
    }
    float best = kInf;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 h = box.half;
        // Growing one axis at a time leaves the edges and corners to the capsules; growing all
        // three at once would give square corners that stop the sphere too early. A box of half
        // size 1, a radius of 0.5 and a start 5 units away along x give 3.5.
        h[i] += radius;
        float te;
        glm::vec3 n;
        if (RayAabb(o, d, -h, h, te, n)) best = std::min(best, te);
    }
    const glm::vec3& h = box.half;
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su = -1; su <= 1; su += 2)
            for (int sv = -1; sv <= 1; sv += 2) {
                glm::vec3 p(0.0f), q(0.0f);
                // Both ends share the signed offsets on u and v and differ only along the edge.
                // Four sign pairs on three axes make the twelve edges.
                p[u] = q[u] = su * h[u];
                p[v] = q[v] = sv * h[v];
                p[axis] = -h[axis];
                q[axis] = h[axis];
                float tc;
                if (RayCapsule(o, d, p, q, radius, tc)) best = std::min(best, tc);
            }
    }
    if (best == kInf) return false;
    t = best;
    // At impact the box point nearest the sphere's centre is where they touch.
    point = ClosestPointOnBox(origin + dir * t, box);
    return true;
}

// Unlike RayTriangle this hits from either side, since the face is offset towards the side the
// sphere starts on.
bool SphereCastTriangle(const glm::vec3& origin, const glm::vec3& dir, float radius, const Triangle& tri, float& t,
                        glm::vec3& point) {
    if (SphereOverlapsTriangle(origin, radius, tri)) return false;
    float best = kInf;
    glm::vec3 n = glm::cross(tri.b - tri.a, tri.c - tri.a);
    float nl = glm::length(n);
    // A triangle without area has no normal; the edge capsules below still cover it.
    if (nl > 1e-12f) {
        n /= nl;
        // Move the triangle towards the sphere's side by the radius; the centre must pass through it.
        float side = glm::dot(origin - tri.a, n) >= 0.0f ? 1.0f : -1.0f;
        glm::vec3 offset = n * (side * radius);
        float denom = glm::dot(dir, n) * side;
        // Only a centre moving towards the plane can reach the offset face.
        if (denom < 0.0f) {
            // Starting 5 above the plane with radius 1 and heading straight down, this is -4 / -1
            // = 4.
            float tp = glm::dot(tri.a + offset - origin, n * side) / (denom);
            if (tp >= 0.0f) {
                glm::vec3 c = origin + dir * tp - offset;
                glm::vec3 closest = ClosestPointOnTriangle(c, tri);
                // Removing the offset put c on the triangle's plane, so it is inside the triangle
                // when its closest point is itself, within 1e-4 units.
                if (glm::dot(c - closest, c - closest) < 1e-8f) best = tp;
            }
        }
    }
    const glm::vec3 corners[3] = {tri.a, tri.b, tri.c};
    for (int i = 0; i < 3; ++i) {
        float tc;
        // Rounded edges and corners catch the sphere when its centre passes outside the offset
        // face.
        if (RayCapsule(origin, dir, corners[i], corners[(i + 1) % 3], radius, tc)) best = std::min(best, tc);
    }
    if (best == kInf) return false;
    t = best;
    point = ClosestPointOnTriangle(origin + dir * t, tri);
    return true;
}

}  // namespace Engine::Geometry
