// Writes rig pieces as SVG files, each cropped to the box its drawing covers.
#pragma once

#include <string>
#include <vector>

#include "tools/quibrig/pieces.h"

namespace quibrig {

// Writes every piece to `dir`/NAME.svg; pieces in the shared frame are measured by drawing
// them with `rsvg` (the rsvg-convert program). False (with a message) on the first failure.
bool WritePieces(const std::vector<Piece>& pieces, const std::string& dir,
                 const std::string& rsvg);

}  // namespace quibrig
