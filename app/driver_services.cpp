#include "app/driver_services.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "foundation/my_pref.h"
#include "platform/app_state.h"
#include "platform/file_check.h"
#include "platform/json_text.h"
#include "platform/microphone.h"
#include "platform/permission.h"
#include "platform/render/render_system.h"
#include "platform/services/local_network.h"
#include "platform/ui/button.h"
#include "services/ads_manager.h"
#include "services/monetization.h"
#include "platform/session_tap.h"
#include "platform/store.h"
#include "platform/system.h"

namespace app {

using nlohmann::json;

namespace {
// Ok once a written key has reached the disk; else says that it holds for this run only.
json Saved() {
    // The count covers the whole profile, so an earlier write that is still waiting also turns
    // this answer into a failure.
    if (platform::Store::Profile().PendingCount() == 0) return Ok();
    return Fail(platform::Store::Profile().IsReadOnly()
                    ? "written for this run only: the profile is read-only"
                    : "written for this run only: the profile could not be saved");
}

// Whether a file name from a command is usable as it stands: a NUL would cut it short and
// name another file.
bool PlainPath(const std::string& path) {
    return path.find('\0') == std::string::npos;
}
}  // namespace

// Writes when the command carries "int" or "string" and reads otherwise. "int" is looked at first,
// so a command with both stores the number and ignores the text. A missing key is still a
// successful answer, marked "absent" to tell it from a stored 0 or empty text.
json PrefCommand(const json& cmd) {
    if (!cmd.contains("key") || !cmd["key"].is_string()) return Fail("pref needs a string \"key\"");
    const std::string key = cmd["key"];
    if (cmd.contains("int")) {
        const json& n = cmd["int"];
        if (!n.is_number_integer()) return Fail("\"int\" must be a whole number");
        // A number beyond 64 bits arrives unsigned; read as signed it would wrap.
        const bool fits = n.is_number_unsigned()
                              ? n.get<unsigned long long>() <= INT32_MAX
                              : n.get<long long>() >= INT32_MIN && n.get<long long>() <= INT32_MAX;
        // 2147483648 ends here: the parser delivers numbers without a minus sign as unsigned, and
        // it is one above INT32_MAX.
        if (!fits) return Fail("\"int\" must fit 32 bits (-2147483648..2147483647)");
        const long long v = n.get<long long>();
        Do::MyPref::SetInt(key, static_cast<int>(v));
        return Saved();
    }
    if (cmd.contains("string")) {
        if (!cmd["string"].is_string()) return Fail("\"string\" must be text");
        Do::MyPref::SetString(key, cmd["string"].get<std::string>());
        return Saved();
    }
    json a = Ok();
    // Peek goes to the store directly, not through MyPref as the writes above do, so the key has
    // to be mapped with StoreKey first.
    auto value = platform::Store::Profile().Peek(Do::MyPref::StoreKey(key));
    if (!value)
        a["absent"] = true;
    else if (auto* i = std::get_if<int32_t>(&*value))
        a["int"] = *i;
    else if (const std::string& text = std::get<std::string>(*value);
             platform::JsonText::IsUtf8(text))
        a["string"] = text;
    else
        return Fail("the text saved under " + key + " is not UTF-8 (" +
                    std::to_string(text.size()) + " bytes); it cannot be answered as text");
    return a;
}

json ServicesCommand(const json& cmd) {
    json applied = json::array();
    std::string saveFailure;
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
        } else if (k == "mic_device") {
            // false: no capture device at all (the driver's fed microphone unplugged).
            if (!v.is_boolean()) return Fail("\"mic_device\" must be true or false");
            platform::Microphone::UseFeed(v.get<bool>());
        } else if (k == "microphones") {
            // The capture devices the system lists from now on (a replay's world).
            std::vector<std::string> names;
            if (!v.is_array()) return Fail("\"microphones\" must be a list of names");
            for (const json& n : v) {
                if (!n.is_string()) return Fail("\"microphones\" must be a list of names");
                names.push_back(n.get<std::string>());
            }
            platform::SessionTap::SetMicrophoneDevices(names);
        } else if (k == "banner_shown") {
            // The banner shown or hidden as the game does it (a scene opened from the house
            // shows it once a round is over).
            if (!v.is_boolean()) return Fail("\"banner_shown\" must be true or false");
            if (v.get<bool>())
                Plugins::ShowBanner();
            else
                Plugins::HideBanner();
        } else if (k == "foreground") {
            if (!v.is_boolean()) return Fail("\"foreground\" must be true or false");
            // Going to the background saves the profile, as a phone's platform does; a save
            // that did not reach the disk (a full disk) is the answer's to say.
            platform::AppState::SetForeground(v.get<bool>());
            const platform::Store& profile = platform::Store::Profile();
            if (!v.get<bool>() && profile.PendingCount() > 0 && !profile.IsReadOnly())
                saveFailure = "in the background, but the save failed: " +
                              std::to_string(profile.PendingCount()) +
                              " writes are held for this run only";
        } else if (platform::LocalNetwork::AdFormat format;
                   platform::LocalNetwork::ParseFormat(k, format)) {
            // What the ad network brings for this format from now on.
            std::string error;
            if (!v.is_string()) return Fail("\"" + k + "\" must be a text");
            if (!platform::LocalNetwork::SetFill(format, v.get<std::string>(), &error))
                return Fail(error);
        } else if (k == "remote") {
            std::string error;
            if (!platform::LocalNetwork::SetRemoteValues(v, &error)) return Fail(error);
        } else if (k == "remote_fetch") {
            std::string error;
            if (!v.is_string() || !platform::LocalNetwork::SetFetchMode(v.get<std::string>(), &error))
                return Fail(error.empty() ? "\"remote_fetch\" must be a text" : error);
        } else if (k == "revenue") {
            std::string error;
            if (!platform::LocalNetwork::SetRevenue(v, &error)) return Fail(error);
        } else {
            return Fail("unknown service setting " + k);
        }
        applied.push_back(k);
    }
    json a = saveFailure.empty() ? Ok() : Fail(saveFailure);
    a["applied"] = applied;
    return a;
}

json AdCommand(const json& cmd) {
    if (!cmd.contains("action") || !cmd["action"].is_string())
        return Fail("ad needs \"action\": \"close\", \"reward\" or \"click\"");
    const std::string action = cmd["action"];
    std::string error;
    // The video loading overlay is the game's own: "close" presses its close button.
    Plugins::AdsManager* ads = Plugins::AdsManager::Instance();
    // Only while no full-screen ad is showing does "close" mean the overlay. In every other case
    // the action goes to LocalNetwork::Act below, which also judges unknown actions.
    if (action == "close" && platform::LocalNetwork::FullScreenShowing().empty() && ads &&
        ads->_loadingAds && ads->_loadingAds->activeInHierarchy()) {
        if (ads->btn_X_ads)
            ads->btn_X_ads->Press();
        else
            ads->ButtonCloseLoading();
        return Ok();
    }
    if (!platform::LocalNetwork::Act(action, &error)) return Fail(error);
    return Ok();
}

json MicCommand(const json& cmd) {
    if (!cmd.contains("file") || !cmd["file"].is_string())
        return Fail("mic needs a string \"file\"");
    if (!PlainPath(cmd["file"].get<std::string>()))
        return Fail("the file name holds a NUL character");
    if (!platform::Microphone::FeedFile(cmd["file"].get<std::string>()))
        return Fail("cannot read the sound file " + cmd["file"].get<std::string>());
    return Ok();
}

json EventsCommand(const json&) {
    json a = Ok();
    a["events"] = platform::LocalNetwork::TakeEvents();
    a["revenue"] = platform::LocalNetwork::TakeRevenueRecords();
    return a;
}

namespace {
// Writes `bytes` as the file at `path`, which must be a regular file or not exist yet: the
// bytes go to a new file beside it (created exclusively), which is then renamed over it, so a
// pipe, a device or the driver's own output (/proc/self/fd/1) never receives them and a
// reader never sees half a picture.
bool WritePicture(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path;
    if (const platform::FileCheck::Verdict v =
            platform::FileCheck::Check(path, std::numeric_limits<std::uint64_t>::max());
        !v.ok && !v.absent) {
        error = "cannot write " + path + ": it " + v.why;
        return false;
    } else if (v.ok && fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);  // the file the link names is replaced, not the link
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Every byte must reach the file, and the file must close cleanly: a full disk shows
    // only at the write or the close.
    size_t done = 0;
    int failed = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0 && !failed) failed = errno;
    if (::close(fd) != 0 && !failed) failed = errno;
    if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = errno;
    if (failed) {
        // No cut-off picture is left behind, under the name asked for or another.
        ::unlink(temp.c_str());
        error = "cannot write " + path + ": " + std::strerror(failed);
        return false;
    }
    return true;
}
}  // namespace

bool TakeScreenshot(GameApp& game, const std::string& path, std::string& error) {
    (void)game;
    if (!PlainPath(path)) {
        error = "the path holds a NUL character";
        return false;
    }
    if (path.empty()) {
        error = "cannot write a picture without a file name";
        return false;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!platform::RenderSystem::CaptureFrame(rgba, w, h)) {
        error = "no frame to capture (drawing is off)";
        return false;
    }
    std::vector<uint8_t> png;
    auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(
            static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4) || png.empty()) {
        error = "cannot encode the frame as PNG";
        return false;
    }
    return WritePicture(path, png, error);
    return true;
}

}  // namespace app
