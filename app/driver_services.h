// The driver commands that reach platform services: store keys, service behaviour, ads,
// the microphone feed, analytics events, screenshots.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"

namespace app {
// The two shapes of an answer: {"ok":true} and {"ok":false,"error":why}.
inline nlohmann::json Ok() { return nlohmann::json{{"ok", true}}; }
inline nlohmann::json Fail(const std::string& why) { return nlohmann::json{{"ok", false}, {"error", why}}; }

nlohmann::json PrefCommand(const nlohmann::json& cmd);
nlohmann::json ServicesCommand(const nlohmann::json& cmd);
nlohmann::json AdCommand(const nlohmann::json& cmd);
nlohmann::json MicCommand(const nlohmann::json& cmd);
nlohmann::json EventsCommand(const nlohmann::json& cmd);
bool TakeScreenshot(GameApp& game, const std::string& path, std::string& error);
}  // namespace app
