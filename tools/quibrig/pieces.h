// Quib's rig pieces as SVG fragments. Most are drawn in one shared frame (800 x 820, y down,
// the feet at y = 770) so they line up, and are cropped to their own box when written; the
// tail is drawn straight in a frame of its own and bent by its mesh.
#pragma once

#include <string>
#include <vector>

#include "tools/quibrig/svg_text.h"

namespace quibrig {

constexpr double kFrameW = 800, kFrameH = 820;
constexpr double kOriginX = 400, kOriginY = 770;  // the root bone, between the feet

struct Palette {
    std::string base, shade, stripe, belly, inner, nose, bellyShade;
};
const Palette& Fur();   // ginger, alive
const Palette& Dead();  // pale grey, dead

struct Piece {
    std::string name;      // the file name without ".svg"
    std::string fragment;  // SVG elements
    bool ownFrame = false;  // drawn in `box` rather than the shared frame
    Box box;
};

// The ten dirt places (shared frame) and the bone each hangs from.
struct DirtPlace {
    double x, y;
    const char* bone;
};
const std::vector<DirtPlace>& DirtPlaces();

// Every piece of the house rig: head, ears, eyes, lids, brows, mouths, cheeks, body, belly,
// paws, the tail, the halo and the dirt spots, alive and dead where they differ.
std::vector<Piece> HousePieces();
// What Quib holds in the house: the plush toy and the drinks, potions and chilli in his paw.
std::vector<Piece> PropPieces();
// The pieces only the gym looks use (arms, muscles, sweat bands, the bar).
std::vector<Piece> GymPieces();

}  // namespace quibrig
