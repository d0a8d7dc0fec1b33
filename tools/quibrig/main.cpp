// quib_rig: Quib's rig generator.
//   quib_rig art ART_DIR RSVG_CONVERT      rewrites the rig's SVG pieces in ART_DIR (a developer
//                                          runs this after changing a piece; the SVGs are committed)
//   quib_rig skeletons ART_DIR OUT_DIR     writes every skeleton (the house's four and the gym's
//                                          looks) from the pieces' boxes; the build runs this
// A piece a skeleton needs but ART_DIR lacks fails the run with a message naming it.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/quibrig/art_writer.h"
#include "tools/quibrig/looks.h"

using namespace quibrig;

namespace {

// The boxes of every SVG piece in `dir`; false (reported) when a piece has no viewBox.
bool ReadBoxes(const std::string& dir, Boxes& boxes) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".svg") continue;
        Box b;
        if (!ReadViewBox(e.path().string(), b)) {
            std::fprintf(stderr, "error: art piece %s has no viewBox\n", e.path().c_str());
            return false;
        }
        boxes[e.path().stem().string()] = b;
    }
    if (ec) std::fprintf(stderr, "error: cannot list art folder %s\n", dir.c_str());
    return !ec;
}

// Rounds every number of `doc` to what the runtime can tell apart (a hundredth of a skeleton
// unit or degree, a thousandth below 10 for curves and scales); whole numbers become integers.
void RoundNumbers(Json& doc) {
    if (doc.is_structured()) {
        for (Json& child : doc) RoundNumbers(child);
        return;
    }
    if (!doc.is_number_float()) return;
    const double v = doc.get<double>();
    const double step = std::fabs(v) < 10 ? 1000.0 : 100.0;
    const double r = std::round(v * step) / step;
    if (r == std::floor(r) && std::fabs(r) < 1e9)
        doc = static_cast<long long>(r);
    else
        doc = r;
}

// Writes one skeleton file; false (reported) when it cannot.
bool WriteJson(const std::filesystem::path& file, Json doc) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    RoundNumbers(doc);
    const std::string text = doc.dump() + "\n";
    // Leave an unchanged file alone, so what depends on it is not rebuilt.
    {
        std::ifstream old(file, std::ios::binary);
        std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (old && before == text) return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "error: cannot write skeleton %s\n", file.c_str());
    return static_cast<bool>(out);
}

int WriteSkeletons(const std::string& artDir, const std::string& outDir) {
    Boxes boxes;
    if (!ReadBoxes(artDir, boxes)) return 1;
    int written = 0;
    for (const LookFile& f : AllLooks()) {
        std::vector<std::string> missing;
        const Json doc = BuildLook(f, boxes, missing);
        if (!missing.empty()) {
            std::fprintf(stderr, "error: skeleton %s needs art piece %s/%s.svg, which is missing\n",
                         f.path.c_str(), artDir.c_str(), missing.front().c_str());
            return 1;
        }
        if (!WriteJson(std::filesystem::path(outDir) / f.path, doc)) return 1;
        ++written;
    }
    std::printf("quib_rig: %d skeletons in %s\n", written, outDir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "art" && argc == 4) {
        std::vector<Piece> pieces = HousePieces();
        for (Piece& p : PropPieces()) pieces.push_back(std::move(p));
        for (Piece& p : GymPieces()) pieces.push_back(std::move(p));
        if (!WritePieces(pieces, argv[2], argv[3])) return 1;
        std::printf("quib_rig: %zu pieces in %s\n", pieces.size(), argv[2]);
        return 0;
    }
    if (mode == "skeletons" && argc == 4) return WriteSkeletons(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: quib_rig art ART_DIR RSVG_CONVERT\n"
                 "       quib_rig skeletons ART_DIR OUT_DIR\n");
    return 2;
}
