// The sizes Hungry's levels are made to: each chicken's collider, the field the chickens
// stand on (offsets from the food's starting place), and the most chickens a level holds.
// The scene builds its chickens to these sizes and the build's level check proves every
// level against them.
#pragma once

namespace Hungry {

// World radius of a chicken's collider (the picture is a little wider).
constexpr float kChickenRadius = 0.36f;
// World width of a chicken's picture.
constexpr float kChickenSize = 0.84f;
// How far a chicken's centre may stand from the food's starting place.
constexpr float kFieldHalfWidth = 2.15f;
constexpr float kFieldHalfHeight = 2.3f;
// The most chickens a level may hold (the pools are made for this many).
constexpr int kMaxChickens = 16;

}  // namespace Hungry
