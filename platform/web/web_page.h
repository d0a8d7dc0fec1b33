// The page around the game: how much of the game's files has arrived, sound that may start
// only after the first touch, and what the page shows before and instead of the game.
#pragma once

#include <string>
#include <vector>

namespace platform::web {

// Connects the engine to the page: the arrival of the files fetched behind the loading screen
// (see platform/content.h) and the sound's start on the first touch.
void InstallPage();
// Tells the page a frame was drawn; the first one takes the page's own splash away.
void FrameDrawn();
// Replaces the game with a page that says what went wrong (the game could not start).
void ShowFailure(const std::string& text);
// Notes the page's clock under `name` in window.quibTimes (the speed figures' marks).
void Mark(const char* name);
// The settings the page hands the game ("key=value" each, from window.quibSets: an array a
// script of the page itself may set before the game starts, as the browser tests do to keep
// the ad screens out of their way); none when it sets none.
std::vector<std::string> PageSettings();
// Hands `bytes` to the browser as a download named `name` (the player's own folder).
void Download(const std::string& name, const std::string& bytes);
// The canvas's size in CSS pixels (the window the game opens), 0 when there is no canvas.
void CanvasCssSize(int& width, int& height);

}  // namespace platform::web
