// Pieces the gym scene's builder shares between its files: the big labelled buttons, the
// round icon buttons, the popups, the bars.
#pragma once

#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Gym {
class GymManager;
struct GymView;
}  // namespace Gym

namespace scenes::gym {

// The palette's dark text colour.
platform::Color Dark();
// A chunky button of `art` (ui/button_*.png) with `icon` in a white disc at its left end and
// the label `key` beside it (or the fixed text `literal` when `key` is empty); calls `onClick`.
platform::Image* BigButton(const std::string& name, platform::GameObject* parent,
                           const std::string& art, platform::Vector2 anchor,
                           platform::Vector2 position, platform::Vector2 size,
                           const std::string& icon, const std::string& key,
                           std::function<void()> onClick, const std::string& literal = "");
// A white round button with `icon`; calls `onClick`.
platform::Image* RoundButton(const std::string& name, platform::GameObject* parent,
                             platform::Vector2 anchor, platform::Vector2 position,
                             const std::string& icon, std::function<void()> onClick);
// A full-screen panel that dims what is behind it and swallows taps, with the popup picture
// and its title ribbon; returns the popup (its children are laid out from its centre).
platform::GameObject* Popup(const std::string& name, platform::GameObject* parent,
                            const std::string& titleKey, platform::GameObject** panel);
// A bar: its sliced track and a fill image (Filled, horizontal from the left) of `fillArt`.
platform::Image* Bar(const std::string& name, platform::GameObject* parent,
                     platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size,
                     const std::string& fillArt);
// A picture that takes no taps.
platform::Image* Picture(const std::string& name, platform::GameObject* parent,
                         const std::string& art, platform::Vector2 anchor,
                         platform::Vector2 position, platform::Vector2 size = {0, 0});

// The popups and panels of the rooms, wired to `gm`.
void BuildOutOfEnergy(Gym::GymManager* gm, platform::GameObject* ui, Gym::GymView& view);
void BuildConfirm(Gym::GymManager* gm, platform::GameObject* ui, Gym::GymView& view);
void BuildPracticeComplete(Gym::GymManager* gm, platform::GameObject* ui, Gym::GymView& view);
void BuildShowReward(Gym::GymManager* gm, platform::GameObject* show, Gym::GymView& view);

}  // namespace scenes::gym
