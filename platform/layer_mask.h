// Layers: 32 named layers an object can be on (GameObject::layer), and masks of them.
//
// The first layers carry the usual names ("Default" 0, "TransparentFX" 1, "Ignore Raycast"
// 2, "Water" 4, "UI" 5); the game names its own layers with SetLayerName.
#pragma once

#include <initializer_list>
#include <string>

namespace platform {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    // Every layer but "Ignore Raycast": what a query tests when it is given no mask.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    // Whether `layer` is in the mask.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // The layer named `name`, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The name of `layer`, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask(std::initializer_list<std::string>{std::string(names)...});
    }
    // Names `layer` (0..31); an out-of-range layer is logged and ignored.
    static void SetLayerName(int layer, const std::string& name);
    // Back to the built-in names only (tests).
    static void ResetNames();
};

}  // namespace platform
