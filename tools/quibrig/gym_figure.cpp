// The gym figure's bones and slots.
#include "tools/quibrig/gym_figure.h"

#include "tools/quibrig/pieces.h"

namespace quibrig {

void GymFigure(const Look&, std::vector<BoneDef>&, std::vector<SlotDef>&) {}

std::string GymPieceFor(const std::string&, const std::string&, const Look& look) {
    if (look.gymLevel < 0) return "";
    return "";
}

std::vector<Piece> GymPieces() {
    return {};
}

}  // namespace quibrig
