// Measuring and writing rig pieces: each shared-frame piece is drawn once to find the box of
// its visible pixels, then written cropped to that box (plus a little room).
#include "tools/quibrig/art_writer.h"

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quibrig {

namespace {

const int kPad = 3;

// The box of the fragment's visible pixels in the shared frame, padded; false if it draws
// nothing or cannot be drawn.
bool Measure(const Piece& piece, const std::string& rsvg, const std::filesystem::path& tmp,
             Box& box) {
    const auto svg = tmp / "piece.svg", png = tmp / "piece.png";
    {
        std::ofstream out(svg);
        out << SvgFile(piece.fragment, {0, 0, kFrameW, kFrameH});
    }
    const std::string cmd = "\"" + rsvg + "\" -o \"" + png.string() + "\" \"" + svg.string() + "\"";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "error: cannot draw piece %s\n", piece.name.c_str());
        return false;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    if (!px) {
        std::fprintf(stderr, "error: cannot read the drawing of piece %s\n", piece.name.c_str());
        return false;
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(y * w + x) * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    stbi_image_free(px);
    if (x1 < 0) {
        std::fprintf(stderr, "error: piece %s draws nothing\n", piece.name.c_str());
        return false;
    }
    box = {static_cast<double>(x0 - kPad), static_cast<double>(y0 - kPad),
           static_cast<double>(x1 - x0 + 1 + 2 * kPad), static_cast<double>(y1 - y0 + 1 + 2 * kPad)};
    return true;
}

}  // namespace

bool WritePieces(const std::vector<Piece>& pieces, const std::string& dir,
                 const std::string& rsvg) {
    std::error_code ec;
    const auto tmp = std::filesystem::temp_directory_path() / ("quibrig-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp, ec);
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (const Piece& p : pieces) {
        Box box = p.box;
        if (!p.ownFrame && !Measure(p, rsvg, tmp, box)) {
            ok = false;
            break;
        }
        std::ofstream out(std::filesystem::path(dir) / (p.name + ".svg"));
        out << SvgFile(p.fragment, box);
        if (!out) {
            std::fprintf(stderr, "error: cannot write piece %s into %s\n", p.name.c_str(), dir.c_str());
            ok = false;
            break;
        }
    }
    std::filesystem::remove_all(tmp, ec);
    return ok;
}

}  // namespace quibrig
