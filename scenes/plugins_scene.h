// The service managers of the "Plugins" scene: advertising (with the video loading
// overlay), analytics, native ads and attribution, kept for the whole run. Built only by the
// "Plugins" scene: a scene opened directly plays without them and takes the facade's
// fallbacks.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace Plugins {
class NativeAdView;
}

namespace scenes {

// Builds the managers under a kept root object "Services".
void BuildPluginServices();
// The service scene's interface labels in both languages.
void AddPluginStrings();
// A native ad panel (card of `size` with its placeholder) under `parent`; hidden panels
// request nothing. Returns its view.
Plugins::NativeAdView* BuildNativeAdPanel(platform::GameObject* parent, platform::Vector2 anchor,
                                          platform::Vector2 position);

}  // namespace scenes
