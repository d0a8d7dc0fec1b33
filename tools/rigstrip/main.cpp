// Draws one skeleton animation at several moments side by side into one PNG, so a person can
// look at its motion as a strip of frames:
//   quib_rigstrip SKELETON ANIMATION OUT.png [--frames N] [--cols C] [--cell PIXELS]
//                 [--world UNITS] [--focus X,Y] [--assets DIR] [--from S] [--to S]
// SKELETON is a path under the assets folder ("skeletons/quib.json") or an absolute path.
// Times run evenly from --from (default 0) to --to (default the animation's length); each
// cell is labelled with its time. --world is how many world units a cell spans (smaller zooms
// in) and --focus the skeleton point (skeleton units) put at each cell's centre. Runs
// offscreen; needs no display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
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
    std::string skeleton, animation, out, assets;
    int frames = 8, cols = 4, cell = 270;
    float world = 5.2f;  // world units a cell spans
    float from = 0, to = -1;
    bool focusSet = false;
    float focusX = 0, focusY = 0;
};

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
        else if (a == "--focus") {
            o.focusSet = std::sscanf(next(), "%f,%f", &o.focusX, &o.focusY) == 2;
        } else if (a == "--from") o.from = std::strtof(next(), nullptr);
        else if (a == "--to") o.to = std::strtof(next(), nullptr);
        else pos.push_back(a);
    }
    if (pos.size() != 3 || o.frames < 1 || o.cols < 1 || o.cell < 32) {
        std::fprintf(stderr,
                     "usage: quib_rigstrip SKELETON ANIMATION OUT.png [--frames N] [--cols C] "
                     "[--cell PIXELS] [--world UNITS] [--focus X,Y] [--assets DIR] [--from S] [--to S]\n");
        return false;
    }
    o.skeleton = pos[0];
    o.animation = pos[1];
    o.out = pos[2];
    return true;
}

Options g_options;
std::vector<SkeletonAnimation*> g_pets;

// The strip: a camera over a grid of cells, one posed skeleton and one time label per cell.
void BuildStrip() {
    const Options& o = g_options;
    const int rows = (o.frames + o.cols - 1) / o.cols;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->backgroundColor = {0.93f, 0.95f, 0.98f, 1};
    cam->orthographicSize = rows * o.world / 2;
    GameObject* ui = scenes::MakeCanvas("labels", 10);
    const float canvasPerCell = Display::canvasSize().x / o.cols;
    auto data = SkeletonAssets::Data(o.skeleton);
    for (int i = 0; i < o.frames; ++i) {
        const int r = i / o.cols, c = i % o.cols;
        GameObject* obj = GameObject::Create("pet" + std::to_string(i));
        const float fx = o.focusSet ? o.focusX / 192 : 0;
        const float fy = o.focusSet ? o.focusY / 192 : o.world * 0.38f;
        obj->transform().localPosition = {(c + 0.5f - o.cols / 2.f) * o.world - fx,
                                          (rows / 2.f - r - 0.5f) * o.world - fy, 0};
        auto* pet = obj->AddComponent<SkeletonAnimation>();
        pet->defaultMix = 0;
        pet->skeletonDataAsset = data;
        pet->startingAnimation = o.animation;
        pet->loop = false;
        pet->Initialize(true);
        g_pets.push_back(pet);
        scenes::MakeText("t" + std::to_string(i), ui, "", 26, scenes::Palette::Hex("#3A2E39"),
                         scenes::Anchor::TopLeft,
                         {c * canvasPerCell + 60, -(r * canvasPerCell) - 20}, {120, 40});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!ParseOptions(argc, argv, g_options)) return 2;
    const Options& o = g_options;
    if (!o.assets.empty()) Resources::SetAssetRoot(o.assets);
    const int rows = (o.frames + o.cols - 1) / o.cols;
    WindowOptions w;
    w.headless = true;
    w.width = o.cols * o.cell;
    w.height = rows * o.cell;
    if (!Window::Open(w)) return 1;
    Display::SetOutputSize(w.width, w.height);
    RenderSystem::Install();
    SceneManager::Register("Strip", BuildStrip);
    SceneManager::LoadSceneNow("Strip");
    Engine::Frame(0);
    if (g_pets.empty() || !g_pets[0]->valid()) {
        std::fprintf(stderr, "cannot load skeleton %s\n", o.skeleton.c_str());
        return 1;
    }
    auto first = g_pets[0]->state().GetCurrent(0);
    if (!first || !first->animation) {
        std::fprintf(stderr, "no animation %s in %s\n", o.animation.c_str(), o.skeleton.c_str());
        return 1;
    }
    const float to = o.to >= 0 ? o.to : first->Duration();
    for (int i = 0; i < o.frames; ++i) {
        const float t = o.frames == 1 ? o.from : o.from + (to - o.from) * i / (o.frames - 1);
        if (auto e = g_pets[i]->state().GetCurrent(0)) e->trackTime = t;
        char label[32];
        std::snprintf(label, sizeof label, "%.2fs", t);
        if (auto* text = GameObject::Find("t" + std::to_string(i)))
            if (auto* tx = text->GetComponent<Text>()) tx->SetText(label);
    }
    Engine::Frame(0);
    std::vector<uint8_t> rgba;
    int pw = 0, ph = 0;
    if (!RenderSystem::CaptureFrame(rgba, pw, ph) || !WritePng(o.out, rgba, pw, ph)) return 1;
    Engine::Shutdown();
    Window::Close();
    return 0;
}
