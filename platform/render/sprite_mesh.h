// Triangles for sprites: plain quads, nine-slice grids and fill shapes (bars and radial
// wipes), built in a local space with y up. Shared by SpriteRenderer and Image.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/render/render_device.h"
#include "platform/render/texture.h"

namespace platform {

// The sprite's region as texture fractions: x, y the top-left, y growing downwards.
Rect SpriteUV(const Sprite& sprite);

// Appends one quad covering `local` (y up) textured with `uv` (top-down fractions).
void AddQuadMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local, Rect uv,
                 Color c);

// Appends a nine-slice grid: the sprite's borders (texels) times `unitsPerTexel` stay
// unscaled at the edges of `local`; they shrink evenly when `local` is too small for them.
void AddSlicedMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local,
                   const Sprite& sprite, float unitsPerTexel, Color c, bool fillCenter = true);

// Appends the part of `local` swept by a radial wipe from `center`: starting at angle
// `startRadians` and turning by `sweepRadians` (positive counter-clockwise). The texture
// follows the rect (uv maps `local` linearly).
void AddRadialMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local, Rect uv,
                   Color c, Vector2 center, float startRadians, float sweepRadians);

// Total area covered by the triangles (a test and layout helper).
float MeshArea(const std::vector<Vertex>& vertices, const std::vector<int>& indices);

}  // namespace platform
