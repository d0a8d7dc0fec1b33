// The house's builder and the builders of its panels (the mini-game list, the shop with its
// coin panel, the revival pop-up and the marketing panel).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Image;
}

namespace Home {
class HomeManager;
class Character;
class Shop;
}  // namespace Home

namespace scenes {

// Builds the "Home" scene.
void BuildHome();

// The mini-game list: three game cards and the way back. Returns the panel (hidden).
platform::GameObject* BuildGameList(platform::GameObject* parent, Home::HomeManager* home);
// The shop with its 19 cards and the coin panel. Returns the shop (hidden).
Home::Shop* BuildShop(platform::GameObject* parent, Home::HomeManager* home);
// The revival pop-up over the room; binds its buttons to the pet. Returns it (hidden).
platform::GameObject* BuildRevivalPopUp(platform::GameObject* parent, Home::Character* pet);
// The marketing panel, toggled by holding the version text for two seconds.
platform::GameObject* BuildMarketing(platform::GameObject* parent, platform::GameObject* trigger,
                                     const std::vector<platform::GameObject*>& groups);
// A chunky square button with an icon over a label, named `name`.
platform::Image* MakeIconButton(const std::string& name, platform::GameObject* parent,
                                const std::string& art, const std::string& icon,
                                const std::string& labelKey, platform::Vector2 anchor,
                                platform::Vector2 position, platform::Vector2 size,
                                std::function<void()> onClick);
// A full-screen panel that pops in and out: a dimmer and, under it, `content` of `size`.
platform::GameObject* MakePopPanel(const std::string& name, platform::GameObject* parent,
                                   float dim, platform::GameObject** content,
                                   const std::string& contentArt, platform::Vector2 size);

}  // namespace scenes
