// The local network's remote configuration: the server's values are a JSON file
// (--remote-config FILE, else <data dir>/remote_config.json) and the driver's "remote"
// values on top; a fetch takes remote.delay seconds of real time.
#include "platform/file_check.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/services/local_network.h"
#include "platform/services/local_parts.h"
#include "platform/services/service_queue.h"
#include "platform/services/studio_link.h"
#include "platform/system.h"

namespace platform {

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::Pending: return "Pending";
    }
    return "Pending";
}

namespace Local {
namespace {
using nlohmann::json;

// A JSON value as the text the service hands out (numbers as written, texts as they are).
std::string AsText(const json& v) {
    // Dumping a text would wrap it in quotes: "hi" must come out as hi. Other values become
    // compact JSON, such as 5, true or {"a":1}.
    if (v.is_string()) return v.get<std::string>();
    // Invalid UTF-8 inside a nested value is replaced, where the default handler would throw.
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    // Adds to earlier defaults; a repeated key takes the newer text.
    for (auto& [k, v] : defaults) defaults_[k] = v;
}

bool LocalRemoteConfig::ReadServer(std::map<std::string, std::string>& out) {
    const std::string path = LocalNetwork::RemoteConfigFile();
    const json& driver = LocalNetwork::RemoteValues();
    bool have = false;
    std::string text;
    const FileCheck::Verdict file =
        path.empty() ? FileCheck::Verdict{} : FileCheck::Read(path, FileCheck::kJsonCap, &text);
    // A file that is simply absent gets no warning, since running without one is normal.
    if (!file.ok && !file.absent && !path.empty() && !warnedFile_) {
        warnedFile_ = true;
        Log::Warning("Remote config: " + path + " " + file.why +
                     "; the fetch fails and the defaults stay");
    } else if (file.ok && file.empty && !warnedFile_) {
        warnedFile_ = true;
        Log::Warning("Remote config: " + path + " is empty; the fetch fails and the defaults stay");
    }
    if (file.ok && !file.empty) {
        // Refused text and text that does not parse both end as a discarded value, which is not an
        // object, so one test below covers them without exceptions.
        json doc = JsonText::Refusal(text).empty() ? json::parse(text, nullptr, false)
                                                   : json(json::value_t::discarded);
        if (doc.is_object()) {
            for (auto& [k, v] : doc.items()) out[k] = AsText(v);
            have = true;
        } else if (!warnedFile_) {
            warnedFile_ = true;  // said once a run, however many managers fetch
            Log::Warning("Remote config: " + path +
                         " is not a JSON object; the fetch fails and the defaults stay");
        }
    }
    // Comes after the file so that the driver's value replaces the file's for the same key.
    for (auto& [k, v] : driver.items()) out[k] = AsText(v);
    // Driver values are enough without a file; the read fails when neither source gave anything.
    return have || !driver.empty();
}

// Asks the studio if there is one, otherwise reads the file after the delay. The cache time is
// ignored, so each call fetches anew. The status is Pending until Finish() sets the result and
// runs `done`.
void LocalRemoteConfig::FetchAsync(double, std::function<void()> done) {
    status_ = FetchStatus::Pending;
    // Both callbacks keep this copy and compare it with run_, so an answer that arrives after
    // Reset() changes nothing and does not call `done`.
    const unsigned run = run_;
    const std::string studio = Studio::Url();
    // The pending and failure modes must not be answered by a real server, so they take the timed
    // path below.
    if (!studio.empty() && LocalNetwork::FetchModeOf() != LocalNetwork::FetchMode::Pending &&
        LocalNetwork::FetchModeOf() != LocalNetwork::FetchMode::Failure &&
        Network::IsReachable()) {
        // The studio's values; the file stays the fallback when the collector has none.
        Studio::Transport()->Get(studio + "/v1/config", [this, run, done](Studio::HttpAnswer a) {
            if (run != run_) return;
            // A status other than 200 gives null even if its body is a valid object, so a 404 page
            // is never taken for values.
            json doc = a.status == 200 ? json::parse(a.body, nullptr, false) : json();
            std::map<std::string, std::string> values;
            bool ok = false;
            if (doc.is_object()) {
                for (auto& [k, v] : doc.items()) values[k] = AsText(v);
                for (auto& [k, v] : LocalNetwork::RemoteValues().items()) values[k] = AsText(v);
                ok = true;
            } else {
                Say("remote configuration: the studio has no values (" +
                    (a.status ? "HTTP " + std::to_string(a.status) : std::string("no answer")) +
                    "); reading the file");
                // ReadServer stands first because it must run in success mode too: it fills
                // `values`, and the mode then covers for a false result.
                ok = ReadServer(values) ||
                     LocalNetwork::FetchModeOf() == LocalNetwork::FetchMode::Success;
            }
            Finish(ok, std::move(values), done);
        });
        // Without this the timed path would answer the same fetch a second time.
        return;
    }
    ServiceQueue::PostAfter(LocalNetwork::FetchDelay(), [this, run, done] {
        if (run != run_) return;
        // Read when the delay has passed, so a mode the driver sets while the fetch is under way
        // decides its result.
        const LocalNetwork::FetchMode mode = LocalNetwork::FetchModeOf();
        if (mode == LocalNetwork::FetchMode::Pending) return;  // it never comes back
        std::map<std::string, std::string> values;
        bool ok = false;
        if (mode == LocalNetwork::FetchMode::Success) {
            // The result is ignored on purpose: this mode succeeds even with no values at all.
            ReadServer(values);
            ok = true;
        } else if (mode == LocalNetwork::FetchMode::Auto) {
            // Offline, the file is not even read. Failure mode matches neither branch and leaves
            // `ok` false.
            ok = Network::IsReachable() && ReadServer(values);
        }
        Finish(ok, std::move(values), done);
    });
}

void LocalRemoteConfig::Finish(bool ok, std::map<std::string, std::string> values,
                               const std::function<void()>& done) {
    // A failed fetch keeps the values of the last good one, which can still be activated.
    if (ok) {
        fetched_ = std::move(values);
        hasFetched_ = true;
    }
    // Set before `done` runs, so the callback can ask LastFetchStatus() for this fetch's result.
    status_ = ok ? FetchStatus::Success : FetchStatus::Failure;
    Say(std::string("remote configuration fetch: ") + FetchStatusName(status_));
    if (done) done();
}

FetchStatus LocalRemoteConfig::LastFetchStatus() {
    return status_;
}

// Fetched values reach GetString() through this step alone. The whole set is replaced, so a key
// the server no longer sends falls back to its default. Before the first successful fetch it does
// nothing.
void LocalRemoteConfig::ActivateAsync() {
    if (!hasFetched_) return;
    active_ = fetched_;
    activated_ = true;
}

// The activated value wins over the default. A key found in neither gives "", the same as a key
// whose value is empty.
std::string LocalRemoteConfig::GetString(const std::string& key) {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

std::vector<std::string> LocalRemoteConfig::FetchedKeys() {
    std::vector<std::string> keys;
    // Lists the activated values, in key order; a finished fetch shows here after ActivateAsync().
    for (auto& [k, v] : active_) keys.push_back(k);
    return keys;
}

void LocalRemoteConfig::Reset() {
    // Makes the callbacks still on their way drop out at their run check.
    ++run_;
    defaults_.clear();
    fetched_.clear();
    active_.clear();
    // The file warning may be given once more in the new run.
    hasFetched_ = activated_ = warnedFile_ = false;
    status_ = FetchStatus::Pending;
}

}  // namespace Local
}  // namespace platform
