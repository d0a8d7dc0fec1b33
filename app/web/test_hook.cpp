// The page's test hook (only in the test build, site-test/): lets a browser test read the
// driver's `state` snapshot and find objects, and drive the microphone, from the page's
// JavaScript as window.quibTest.
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver_services.h"
#include "app/driver_view.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/recipe_sound.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/microphone.h"
#include "platform/permission.h"
#include "platform/render/render_device.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_sound_store.h"
#include "platform/web/web_storage.h"

namespace {
std::string g_answer;  // the last answer handed to the page (valid until the next call)
platform::AudioClipPtr g_clip;
std::string g_permission = "none";

const char* Answer(const nlohmann::json& j) {
    g_answer = j.dump();
    return g_answer.c_str();
}
}  // namespace

extern "C" {
// The `state` snapshot as JSON text, with the browser storage's counters and the textures
// the drawing device holds beside it.
EMSCRIPTEN_KEEPALIVE const char* quib_test_state() {
    nlohmann::json s = app::Snapshot();
    s["textures"] = app::DeviceTextures();
    s["web"] = {{"syncs", platform::web::SyncsDone()},
                {"syncFailures", platform::web::SyncsFailed()},
                {"inMemoryOnly", platform::web::InMemoryOnly()},
                {"copying", platform::web::SyncBusy()},
                {"unsaved", platform::Store::Profile().PendingCount()},
                {"permission", g_permission}};
    const platform::SynthesisCounts sound = platform::SynthesisCounters();
    s["sound"] = {{"rendered", sound.rendered},
                  {"fromStore", sound.fromStore},
                  {"damaged", sound.damaged},
                  {"kept", platform::web::SoundsKept()},
                  {"refused", platform::web::SoundWritesRefused()}};
    return Answer(s);
}

// The object named `name`: {"found", "active", "screen":[x,y,w,h] on the 1080-wide canvas,
// "text" (a label's)}.
EMSCRIPTEN_KEEPALIVE const char* quib_test_find(const char* name) {
    platform::GameObject* obj = app::FindObject(name ? name : "");
    if (!obj) return Answer({{"found", false}});
    float r[4] = {0, 0, 0, 0};
    const bool rect = app::ScreenRect(obj, r);
    nlohmann::json j = {{"found", true}, {"active", obj->activeInHierarchy()}};
    if (rect) j["screen"] = {r[0], r[1], r[2], r[3]};
    std::string text;
    if (app::TextOf(obj, text)) j["text"] = text;
    return Answer(j);
}

// The frames so far: {"frames", "cpuMs" (mean time inside the game's frame), "maxMs"}; with
// `reset` counting starts again.
EMSCRIPTEN_KEEPALIVE const char* quib_test_frames(int reset) {
    const platform::web::FrameTimes& t = platform::web::Times();
    nlohmann::json j = {{"frames", t.frames},
                        {"cpuMs", t.frames ? t.totalMs / static_cast<double>(t.frames) : 0.0},
                        {"maxMs", t.maxMs}};
    if (reset) platform::web::ResetTimes();
    return Answer(j);
}

// The driver's "pref" command: reads (or writes, with "int" / "string") a saved key.
EMSCRIPTEN_KEEPALIVE const char* quib_test_pref(const char* command) {
    try {
        nlohmann::json cmd = nlohmann::json::parse(command ? command : "");
        return Answer(app::PrefCommand(cmd));
    } catch (const std::exception& e) {
        return Answer(app::Fail(std::string("malformed command: ") + e.what()));
    }
}

// The sound at asset path `relative` (say "audio/sfx/Coin.ogg") as the game loads it, at its
// own rate: {"name", "rate", "channels", "ms" (the time the load took), "pcm" (every sample
// as a 16-bit value)}.
EMSCRIPTEN_KEEPALIVE const char* quib_test_sound(const char* relative) {
    const auto started = std::chrono::steady_clock::now();
    platform::AudioClipPtr clip =
        platform::LoadSound(platform::Resources::ResolvePath(relative ? relative : ""), 0);
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - started)
                          .count();
    std::vector<int> pcm(clip->data().size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int>(std::lround(clip->data()[i] * 32768.0));
    return Answer({{"name", clip->name},
                   {"rate", clip->frequency()},
                   {"channels", clip->channels()},
                   {"ms", ms},
                   {"pcm", pcm}});
}

// Asks for the microphone and, once granted, records from it at `rate` Hz.
EMSCRIPTEN_KEEPALIVE void quib_test_mic_start(int rate) {
    g_permission = "asked";
    platform::PermissionCallbacks cb;
    cb.PermissionGranted = [rate](const std::string&) {
        g_permission = "granted";
        g_clip = platform::Microphone::Start("", true, 60, rate);
    };
    cb.PermissionDenied = [](const std::string&) { g_permission = "denied"; };
    cb.PermissionDeniedAndDontAskAgain = [](const std::string&) { g_permission = "never"; };
    platform::Permission::RequestUserPermission(platform::Permission::kMicrophone, cb);
}

// What the recording holds: {"permission", "devices", "position", "peak", "rms"}.
EMSCRIPTEN_KEEPALIVE const char* quib_test_mic_heard() {
    nlohmann::json j = {{"permission", g_permission},
                        {"devices", platform::Microphone::devices()},
                        {"position", platform::Microphone::GetPosition("")}};
    float peak = 0;
    double sum = 0;
    const int n = platform::Microphone::GetPosition("");
    if (g_clip && n > 0) {
        const auto& d = g_clip->data();
        for (int i = 0; i < n && i < static_cast<int>(d.size()); ++i) {
            peak = std::max(peak, std::fabs(d[static_cast<size_t>(i)]));
            sum += static_cast<double>(d[static_cast<size_t>(i)]) * d[static_cast<size_t>(i)];
        }
    }
    j["peak"] = peak;
    j["rms"] = n > 0 ? std::sqrt(sum / n) : 0.0;
    return Answer(j);
}
}
