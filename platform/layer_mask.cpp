/*
 * Keeps one process-wide table of layer names, indexed by layer number, and turns names into
 * numbers and bit masks by searching it. Changing a name affects later lookups only; masks already
 * built keep their bits.
 */
#include "platform/layer_mask.h"

#include <array>

#include "platform/log.h"

namespace platform {
namespace {
// The names every project starts with.
std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    auto& names = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named \"" + name + "\"");
            continue;
        }
        // "Default" and "UI" under their built-in numbers give 1 | 32 = 33.
        mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    Names()[layer] = name;
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

}  // namespace platform
