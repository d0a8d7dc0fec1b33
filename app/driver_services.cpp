#include "app/driver_services.h"

#include <stb_image_write.h>

#include <vector>

#include "foundation/my_pref.h"
#include "platform/microphone.h"
#include "platform/permission.h"
#include "platform/render/render_system.h"
#include "platform/store.h"
#include "platform/system.h"

namespace app {

using nlohmann::json;

namespace {
json NotYet() {
    return Fail("not available yet");
}
}  // namespace

json PrefCommand(const json& cmd) {
    if (!cmd.contains("key") || !cmd["key"].is_string()) return Fail("pref needs a string \"key\"");
    const std::string key = cmd["key"];
    if (cmd.contains("int")) {
        if (!cmd["int"].is_number_integer()) return Fail("\"int\" must be a whole number");
        long long v = cmd["int"].get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return Fail("\"int\" must fit 32 bits");
        Do::MyPref::SetInt(key, static_cast<int>(v));
        return Ok();
    }
    if (cmd.contains("string")) {
        if (!cmd["string"].is_string()) return Fail("\"string\" must be text");
        Do::MyPref::SetString(key, cmd["string"].get<std::string>());
        return Ok();
    }
    json a = Ok();
    auto value = platform::Store::Profile().Peek(Do::MyPref::StoreKey(key));
    if (!value)
        a["absent"] = true;
    else if (auto* i = std::get_if<int32_t>(&*value))
        a["int"] = *i;
    else
        a["string"] = std::get<std::string>(*value);
    return a;
}

json ServicesCommand(const json& cmd) {
    json applied = json::array();
    for (auto& [k, v] : cmd.items()) {
        if (k == "op") continue;
        if (k == "network") {
            if (!v.is_boolean()) return Fail("\"network\" must be true or false");
            platform::Network::SetReachable(v.get<bool>());
        } else if (k == "mic_permission") {
            platform::PermissionAnswer answer;
            if (!v.is_string() || !platform::Permission::ParseAnswer(v.get<std::string>(), answer))
                return Fail("\"mic_permission\" must be \"granted\", \"denied\" or \"never\"");
            platform::Permission::SetScriptedAnswer(answer);
        } else if (k == "rewarded" || k == "interstitial" || k == "appopen" || k == "native" ||
                   k == "remote" || k == "remote_fetch" || k == "foreground") {
            return NotYet();
        } else {
            return Fail("unknown service setting " + k);
        }
        applied.push_back(k);
    }
    json a = Ok();
    a["applied"] = applied;
    return a;
}

json AdCommand(const json&) {
    return NotYet();
}

json MicCommand(const json& cmd) {
    if (!cmd.contains("file") || !cmd["file"].is_string())
        return Fail("mic needs a string \"file\"");
    if (!platform::Microphone::FeedFile(cmd["file"].get<std::string>()))
        return Fail("cannot read the sound file " + cmd["file"].get<std::string>());
    return Ok();
}

json EventsCommand(const json&) {
    return NotYet();
}

bool TakeScreenshot(GameApp& game, const std::string& path, std::string& error) {
    (void)game;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!platform::RenderSystem::CaptureFrame(rgba, w, h)) {
        error = "no frame to capture (drawing is off)";
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app
