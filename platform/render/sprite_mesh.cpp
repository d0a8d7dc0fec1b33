// Sprite triangles: quads, nine-slice grids and radial wipes.
#include "platform/render/sprite_mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Appends sprite geometry to the caller's vertex and index vectors, so several shapes can share
// one mesh; new indices are offset by the vertices already there. Positions run y up while texture
// fractions run y down, so the builders flip v. A sliced grid is a set of AddQuadMesh quads with
// uvs from SpriteUV, and a radial wipe is a triangle fan around its centre.
Rect SpriteUV(const Sprite& sprite) {
    if (!sprite.texture || sprite.texture->width <= 0 || sprite.texture->height <= 0)
        return {0, 0, 1, 1};
    float tw = static_cast<float>(sprite.texture->width),
          th = static_cast<float>(sprite.texture->height);
    return {sprite.rect.x / tw, sprite.rect.y / th, sprite.rect.width / tw,
            sprite.rect.height / th};
}

void AddQuadMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local, Rect uv,
                 Color c) {
    int base = static_cast<int>(vertices.size());
    float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    const Vertex quad[4] = {{{local.x, local.y}, c, {u0, vBottom}},
                            {{local.x, local.yMax()}, c, {u0, vTop}},
                            {{local.xMax(), local.yMax()}, c, {u1, vTop}},
                            {{local.xMax(), local.y}, c, {u1, vBottom}}};
    // Both triangles share the diagonal from bottom-left to top-right. With 8 vertices already
    // present the indices are 8, 9, 10 and 8, 10, 11.
    const int corners[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    vertices.insert(vertices.end(), quad, quad + 4);
    indices.insert(indices.end(), corners, corners + 6);
}

void AddSlicedMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local,
                   const Sprite& sprite, float unitsPerTexel, Color c, bool fillCenter) {
    Rect uv = SpriteUV(sprite);
    // Borders in local units: left, bottom, right, top.
    float l = sprite.border[0] * unitsPerTexel, b = sprite.border[1] * unitsPerTexel;
    float r = sprite.border[2] * unitsPerTexel, t = sprite.border[3] * unitsPerTexel;
    // Opposite borders shrink by one factor so that they meet without crossing. Borders of 30 and
    // 10 in a width of 20 give k = 0.5, so 15 and 5, and the middle column is left with no width.
    if (l + r > local.width && l + r > 0) {
        float k = local.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > local.height && b + t > 0) {
        float k = local.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
    const float ys[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
    // Texture fractions of the same lines (v top-down: the bottom line is uv.y + height).
    float tw = sprite.rect.width > 0 ? sprite.rect.width : 1,
          th = sprite.rect.height > 0 ? sprite.rect.height : 1;
    // The texture lines use the unshrunk borders, so a shrunken corner shows its whole art
    // squeezed, not cropped.
    const float us[4] = {uv.x, uv.x + uv.width * sprite.border[0] / tw,
                         uv.x + uv.width * (1 - sprite.border[2] / tw), uv.x + uv.width};
    // Listed bottom to top like ys, so the values fall as the index rises; a cell's top is
    // therefore vs[iy + 1].
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height * (1 - sprite.border[1] / th),
                         uv.y + uv.height * sprite.border[3] / th, uv.y};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            // Zero borders and fully used-up middles leave empty cells, which add no quad.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            Rect cellUv{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            AddQuadMesh(vertices, indices, cell, cellUv, c);
        }
    }
}

namespace {
// Where a ray from `c` (inside or on the rect) along `d` leaves the rect.
Vector2 ExitPoint(Rect r, Vector2 c, Vector2 d) {
    // The nearest side ahead of the ray wins. Nearly zero components are skipped to avoid dividing
    // by them. From (5, 5) along (1, 0) in a 10 by 10 rect at the origin, t is 5 and the exit is
    // (10, 5).
    float t = 1e30f;
    if (d.x > 1e-7f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.y - c.y) / d.y);
    // With no direction, or a side that lies behind the ray, the point falls back to `c`.
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}

// The angle `a` brought into [0, 2*pi).
float Wrap(float a) {
    const float twoPi = 2 * kPi;
    // fmod keeps the sign of its input, so a negative remainder needs one more turn: -pi/2 becomes
    // 3*pi/2.
    a = std::fmod(a, twoPi);
    return a < 0 ? a + twoPi : a;
}
}  // namespace

void AddRadialMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local, Rect uv,
                   Color c, Vector2 center, float startRadians, float sweepRadians) {
    float span = std::fabs(sweepRadians);
    if (span <= 1e-6f || local.width <= 0 || local.height <= 0) return;
    span = std::min(span, 2 * kPi);
    float dir = sweepRadians < 0 ? -1.f : 1.f;
    // The outline: the start ray's exit, the corners inside the sweep in order, the end ray's exit.
    std::vector<Vector2> outline;
    outline.push_back(ExitPoint(local, center, {std::cos(startRadians), std::sin(startRadians)}));
    struct Corner {
        float rel;
        Vector2 p;
    };
    std::vector<Corner> corners;
    const Vector2 pts[4] = {{local.x, local.y},
                            {local.x, local.yMax()},
                            {local.xMax(), local.yMax()},
                            {local.xMax(), local.y}};
    for (Vector2 p : pts) {
        Vector2 d = p - center;
        // A corner at the centre has no angle, and the fan's first vertex already covers it.
        if (d.Magnitude() < 1e-5f) continue;
        // Measuring from the start ray in the turning direction makes one ascending sort work for
        // both signs. On a centred square, starting at pi/2 and sweeping -pi/2, the top-right
        // corner at pi/4 gets rel = pi/4 and is kept.
        float rel = Wrap((std::atan2(d.y, d.x) - startRadians) * dir);
        // A corner on the start or end ray is left out because ExitPoint already yields it;
        // keeping it would add a sliver triangle.
        if (rel > 1e-5f && rel < span - 1e-5f) corners.push_back({rel, p});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.rel < b.rel; });
    for (const Corner& k : corners) outline.push_back(k.p);
    float end = startRadians + dir * span;
    outline.push_back(ExitPoint(local, center, {std::cos(end), std::sin(end)}));

    auto uvOf = [&](Vector2 p) {
        float fx = (p.x - local.x) / local.width, fy = (p.y - local.y) / local.height;
        return Vector2{uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)};
    };
    int base = static_cast<int>(vertices.size());
    vertices.push_back({center, c, uvOf(center)});
    for (Vector2 p : outline) vertices.push_back({p, c, uvOf(p)});
    // An outline of n points makes n - 1 triangles, all from the centre at `base`. The quarter
    // sweep with one corner has three points and so two triangles.
    for (int i = 0; i + 1 < static_cast<int>(outline.size()); ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        indices.push_back(base + 2 + i);
    }
}

// Sums half the absolute cross product of each index triple, so winding does not matter and
// overlapping triangles count twice.
float MeshArea(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace platform
