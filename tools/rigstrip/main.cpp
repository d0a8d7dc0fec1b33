// Draws skeleton animations at several moments side by side into one PNG, so a person can
// look at their motion as strips of frames:
//   quib_rigstrip SKELETONS ANIMATIONS OUT.png [--frames N] [--cols C] [--cell PIXELS]
//                 [--world UNITS] [--focus X,Y] [--assets DIR] [--from S] [--to S]
// SKELETONS and ANIMATIONS are comma-separated lists; each skeleton-animation pair is one
// strip of N frames (wrapped at C columns). A skeleton is a path under the assets folder
// ("skeletons/quib.json") or an absolute path. Times run evenly from --from (default 0) to
// --to (default each animation's length); each cell is labelled with its time, and the first
// cell of a strip with the animation's name. --world is how many world units a cell spans
// (smaller zooms in) and --focus the skeleton point (skeleton units) at each cell's centre.
// Runs offscreen; needs no display. Keep C x PIXELS at 1080 or 540.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/window.h"
#include "scenes/ui_builder.h"

using namespace platform;

namespace {

struct Options {
    std::vector<std::string> skeletons, animations;
    std::string out, assets;
    int frames = 8, cols = 4, cell = 270;
    float world = 5.2f;  // world units a cell spans
    float from = 0, to = -1;
    bool focusSet = false;
    float focusX = 0, focusY = 0;
};

// The comma-separated parts of `s`.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// Reads the command line; false (with the usage) when it is incomplete.
bool ParseOptions(int argc, char** argv, Options& o) {
    std::vector<std::string> pos;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--frames") o.frames = std::atoi(next());
        else if (a == "--cols") o.cols = std::atoi(next());
        else if (a == "--cell") o.cell = std::atoi(next());
        else if (a == "--world") o.world = std::strtof(next(), nullptr);
        else if (a == "--assets") o.assets = next();
        else if (a == "--focus") o.focusSet = std::sscanf(next(), "%f,%f", &o.focusX, &o.focusY) == 2;
        else if (a == "--from") o.from = std::strtof(next(), nullptr);
        else if (a == "--to") o.to = std::strtof(next(), nullptr);
        else pos.push_back(a);
    }
    if (pos.size() == 3) {
        o.skeletons = Split(pos[0]);
        o.animations = Split(pos[1]);
        o.out = pos[2];
    }
    if (pos.size() != 3 || o.skeletons.empty() || o.animations.empty() || o.frames < 1 ||
        o.cols < 1 || o.cell < 32) {
        std::fprintf(stderr,
                     "usage: quib_rigstrip SKELETONS ANIMATIONS OUT.png [--frames N] [--cols C] "
                     "[--cell PIXELS] [--world UNITS] [--focus X,Y] [--assets DIR] [--from S] "
                     "[--to S]\n");
        return false;
    }
    return true;
}

// One cell: its posed skeleton and the time it shows.
struct Cell {
    SkeletonAnimation* pet;
    Text* label;
    std::string name;  // the strip's title, on its first cell only
    int frame;
};

Options g_options;
std::vector<Cell> g_cells;

int RowsPerStrip() {
    return (g_options.frames + g_options.cols - 1) / g_options.cols;
}
int Strips() {
    return static_cast<int>(g_options.skeletons.size() * g_options.animations.size());
}
// The sheet's rows: the strips', and at least 540 pixels of them (a very short offscreen
// window is not read back whole).
int SheetRows() {
    return std::max(RowsPerStrip() * Strips(), (540 + g_options.cell - 1) / g_options.cell);
}

// The sheet: a camera over a grid of cells, one posed skeleton and one label per cell.
void BuildSheet() {
    const Options& o = g_options;
    const int rows = SheetRows();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->backgroundColor = {0.93f, 0.95f, 0.98f, 1};
    cam->orthographicSize = rows * o.world / 2;
    GameObject* ui = scenes::MakeCanvas("labels", 10);
    const float canvasPerCell = Display::canvasSize().x / o.cols;  // about; labels are small
    int strip = 0;
    for (const std::string& sk : o.skeletons) {
        auto data = SkeletonAssets::Data(sk);
        for (const std::string& anim : o.animations) {
            for (int i = 0; i < o.frames; ++i) {
                const int r = strip * RowsPerStrip() + i / o.cols, c = i % o.cols;
                GameObject* obj = GameObject::Create("pet");
                const float fx = o.focusSet ? o.focusX / 192 : 0;
                const float fy = o.focusSet ? o.focusY / 192 : o.world * 0.38f;
                obj->transform().localPosition = {(c + 0.5f - o.cols / 2.f) * o.world - fx,
                                                  (rows / 2.f - r - 0.5f) * o.world - fy, 0};
                auto* pet = obj->AddComponent<SkeletonAnimation>();
                pet->defaultMix = 0;
                pet->skeletonDataAsset = data;
                pet->startingAnimation = anim;
                pet->loop = false;
                pet->Initialize(true);
                // the label's top-left corner at its cell's, whatever size the canvas has
                const Vector2 corner{static_cast<float>(c) / o.cols, 1 - static_cast<float>(r) / rows};
                Text* label = scenes::MakeText("t", ui, "", 24, scenes::Palette::Hex("#3A2E39"),
                                               corner, {6, -4}, {canvasPerCell * 2, 36},
                                               TextAnchor::UpperLeft);
                if (auto* rt = label->gameObject()->GetComponent<RectTransform>()) rt->pivot = {0, 1};
                std::string title;
                if (i == 0) title = sk.substr(sk.find_last_of('/') + 1) + " " + anim + " ";
                g_cells.push_back({pet, label, title, i});
            }
            ++strip;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!ParseOptions(argc, argv, g_options)) return 2;
    const Options& o = g_options;
    if (!o.assets.empty()) Resources::SetAssetRoot(o.assets);
    WindowOptions w;
    w.headless = true;
    w.width = o.cols * o.cell;
    w.height = SheetRows() * o.cell;
    if (!Window::Open(w)) return 1;
    Display::SetOutputSize(w.width, w.height);
    RenderSystem::Install();
    SceneManager::Register("Sheet", BuildSheet);
    SceneManager::LoadSceneNow("Sheet");
    Engine::Frame(0);
    int missing = 0;
    for (Cell& c : g_cells) {
        auto e = c.pet->valid() ? c.pet->state().GetCurrent(0) : nullptr;
        if (!e || !e->animation) {
            if (c.frame == 0) {
                std::fprintf(stderr, "missing: %s\n", c.name.c_str());
                ++missing;
            }
            continue;
        }
        const float to = o.to >= 0 ? o.to : e->Duration();
        const float t = o.frames == 1 ? o.from : o.from + (to - o.from) * c.frame / (o.frames - 1);
        e->trackTime = t;
        char time[32];
        std::snprintf(time, sizeof time, "%.2fs", t);
        c.label->SetText(c.name + time);
    }
    Engine::Frame(0);
    std::vector<uint8_t> rgba;
    int pw = 0, ph = 0;
    if (!RenderSystem::CaptureFrame(rgba, pw, ph) || !WritePng(o.out, rgba, pw, ph)) return 1;
    Engine::Shutdown();
    Window::Close();
    return missing ? 1 : 0;
}
