#include "app/session_recorder.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/session_build.h"
#include "app/session_state.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/permission.h"
#include "platform/render/display.h"
#include "platform/services/analytics_store.h"
#include "platform/services/local_network.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/time.h"

namespace app {
namespace {
SessionRecorder* g_current = nullptr;

// The remote configuration file's text as the run starts, if it is a small readable file.
nlohmann::json RemoteConfigText() {
    std::ifstream in(platform::LocalNetwork::RemoteConfigFile(), std::ios::binary);
    if (!in) return nullptr;
    std::string text(1u << 20, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.gcount() == static_cast<std::streamsize>(text.size())) return nullptr;  // too large
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}
}  // namespace

SessionRecorder* CurrentRecorder() {
    return g_current;
}

void SetCurrentRecorder(SessionRecorder* recorder) {
    g_current = recorder;
}

SessionRecorder::SessionRecorder(const AppOptions& options, uint64_t seed, bool realClock)
    : options_(options), seed_(seed), realClock_(realClock) {}

SessionRecorder::~SessionRecorder() {
    Finish();
}

bool SessionRecorder::WriteTo(const std::string& path, std::string& error) {
    return Open(path, false, error);
}

bool SessionRecorder::Open(const std::string& path, bool closeUnfinished, std::string& error) {
    // A finished record there goes on: this run is a cold start after the last one's end
    // (the player closed the game and opened it again on the same data).
    std::error_code ec;
    appending_ = false;
    framesBefore_ = 0;
    if (std::filesystem::exists(path, ec)) {
        std::string bytes;
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size <= session::kMaxFileBytes) {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(static_cast<size_t>(size), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(size));
        }
        session::Record before;
        std::string why;
        if (closeUnfinished && !session::CloseUnfinished(bytes, why)) {
            error = path + " is not a record (" + why + "); it is kept as it is";
            return false;
        }
        if (!session::Read(bytes, before, why)) {
            error = path + " exists and is not a finished record (" + why +
                    "); it is kept as it is: record to another file";
            return false;
        }
        framesBefore_ = before.frames;
        bytes.resize(bytes.size() - session::Writer::Closing(before.frames).size());
        file_ = std::fopen(path.c_str(), "wb");
        if (file_) std::fwrite(bytes.data(), 1, bytes.size(), file_);
        appending_ = true;
    } else {
        file_ = std::fopen(path.c_str(), "wb");
    }
    if (!file_) {
        error = "cannot write the record " + path;
        return false;
    }
    path_ = path;
    return true;
}

bool SessionRecorder::StartWriting(const std::string& path, bool closeUnfinished,
                                   std::string& error) {
    if (file_) return true;
    if (begun_ && !keeping_) {
        error = "the run is too long to write from its start";
        return false;
    }
    // What the writer holds joins the blocks kept of the run, which go out after its start.
    if (begun_) Flush();
    if (!Open(path, closeUnfinished, error)) return false;
    if (!begun_) return true;  // BeginRun writes the start
    // The run so far: its start (after a last visit's record: as a cold start), then the
    // blocks kept of it.
    const std::string header = opening_.substr(sizeof session::kMagic + 4 + 8);
    if (appending_) {
        session::Writer restart;
        restart.Restart(header);
        const std::string block = restart.TakeBlock();
        std::fwrite(block.data(), 1, block.size(), file_);
    } else {
        std::fwrite(opening_.data(), 1, opening_.size(), file_);
    }
    for (const std::string& b : blocks_) std::fwrite(b.data(), 1, b.size(), file_);
    std::fflush(file_);
    return true;
}

void SessionRecorder::StopWriting() {
    if (!file_) return;
    Flush();
    const std::string closing = session::Writer::Closing(framesBefore_ + frames_);
    std::fwrite(closing.data(), 1, closing.size(), file_);
    std::fclose(file_);
    file_ = nullptr;
    appending_ = false;
}

std::string SessionRecorder::Header() const {
    nlohmann::json h;
    h["build"] = session::BuildId();
    h["platform"] = session::PlatformName();
    h["seed"] = seed_;
    h["clock"] = clockTicks_;
    h["started"] = platform::Clock::Format(clockTicks_);
    h["realClock"] = realClock_;
    h["headless"] = options_.headless;
    h["size"] = {platform::Display::outputWidth(), platform::Display::outputHeight()};
    h["scene"] = options_.firstScene;
    h["settings"] = nlohmann::json::parse(platform::Settings::Snapshot(), nullptr, false);
    nlohmann::json profile = nlohmann::json::object();
    for (const auto& [key, value] : platform::Store::Profile().Values()) {
        if (const auto* i = std::get_if<int32_t>(&value))
            profile[key] = *i;
        else
            profile[key] = std::get<std::string>(value);
    }
    h["profile"] = profile;
    h["remoteConfig"] = RemoteConfigText();
    h["microphones"] = platform::Microphone::devices();
    h["foreground"] = platform::AppState::IsForeground();
    h["filesArrived"] = platform::Content::Arrived();
    h["language"] = platform::System::Language();
    // The browser asks the person (their answers are recorded); the desktop answers as set.
    h["permissionAsker"] = platform::Permission::HasAsker();
    h["network"] = platform::Network::IsReachable();
    h["studioAnswers"] = studio_;
    // The settings show the browser's recording switch (its press must reach it again).
    h["recordingSwitch"] = options_.recordingSwitch;
    // The analytics store only grows; the game never reads it back. Its size says where
    // the session's own records begin.
    platform::AnalyticsStore::Game().DeviceId();  // opens the file if no record did yet
    h["analyticsRecords"] = platform::AnalyticsStore::Game().Count();
    return h.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SessionRecorder::BeginRun() {
    if (begun_) return;
    begun_ = true;
    if (realClock_) platform::Clock::SetManual(platform::Clock::RealTicks());
    clockTicks_ = platform::Clock::NowTicks();
    const std::string header = Header();
    opening_ = session::Writer::Opening(header);
    kept_ = opening_.size();
    if (appending_) {
        // In the file this run follows the last; a report of it stands alone.
        session::Writer restart;
        restart.Restart(header);
        const std::string block = restart.TakeBlock();
        std::fwrite(block.data(), 1, block.size(), file_);
    } else if (file_) {
        std::fwrite(opening_.data(), 1, opening_.size(), file_);
    }
    if (file_) std::fflush(file_);
    // The writer codes the first frame's clock against the start.
    writer_.Clock(clockTicks_);
    online_ = platform::Network::IsReachable();
    platform::SessionTap::SetListener(this);
}

void SessionRecorder::SyncClock() {
    if (!realClock_ || !begun_) return;
    const int64_t now = platform::Clock::RealTicks();
    if (now == platform::Clock::NowTicks()) return;
    platform::Clock::SetManual(now);
}

void SessionRecorder::BeforeFrame() {
    SyncClock();
}

void SessionRecorder::AfterFrame(float step) {
    if (!begun_ || finished_) return;
    writer_.Frame(step, platform::Clock::NowTicks());
    ++frames_;
    // The network coming and going (the page's online state) is news from outside, replayed
    // as the driver would set it.
    if (const bool online = platform::Network::IsReachable(); online != online_) {
        online_ = online;
        writer_.Command(std::string("{\"op\":\"services\",\"network\":") +
                        (online ? "true" : "false") + "}");
    }
    seconds_ += step;
    if (frames_ % kCheckEvery == 0) {
        session::FieldHashes fields;
        uint64_t whole = 0;
        session::HashFields(session::StateFields(), fields, whole);
        writer_.Check(framesBefore_ + frames_, whole, fields);
        Flush();
    }
}

void SessionRecorder::Flush() {
    std::string block = writer_.TakeBlock();
    if (block.empty()) return;
    if (file_) {
        std::fwrite(block.data(), 1, block.size(), file_);
        std::fflush(file_);
    }
    if (keeping_ && kept_ + block.size() > kKeptBytes) {
        keeping_ = false;
        platform::Log::Warning(
            "Record: the run is too long to keep for a problem report; a report now would not "
            "replay");
    }
    kept_ += block.size();
    if (keeping_) {
        blocks_.push_back(std::move(block));
        blockSeconds_.push_back(seconds_);
        blockFrames_.push_back(frames_);
    }
}

void SessionRecorder::Command(const std::string& line) {
    if (!begun_ || finished_) return;
    writer_.Command(line);
}

void SessionRecorder::Pointer(platform::PointerKind kind, platform::Vector2 canvas, int pointerId) {
    if (finished_) return;
    writer_.Pointer(kind, canvas.x, canvas.y, pointerId);
}

void SessionRecorder::Lifecycle(platform::SessionTap::Life change) {
    if (finished_) return;
    // What listens to the change may read the clock: the reading it gets is recorded first.
    const int64_t before = platform::Clock::NowTicks();
    SyncClock();
    if (platform::Clock::NowTicks() != before) writer_.Clock(platform::Clock::NowTicks());
    writer_.Lifecycle(static_cast<int>(change));
}

void SessionRecorder::Microphone(const float* samples, int count) {
    if (finished_) return;
    writer_.Microphone(samples, count);
}

void SessionRecorder::PermissionAnswer(const std::string& answer) {
    if (finished_) return;
    writer_.Answer(answer);
}

void SessionRecorder::ContentArrived(float fraction) {
    if (finished_) return;
    writer_.Arrived(fraction);
}

void SessionRecorder::MicrophonesListed(const std::vector<std::string>& names) {
    if (finished_ || !begun_) return;
    // Replayed as the driver sets the system's microphones.
    nlohmann::json c = {{"op", "services"}, {"microphones", names}};
    writer_.Command(c.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SessionRecorder::StudioAnswer(int64_t request, int kind, int status, const std::string& body) {
    if (finished_ || !begun_) return;
    // An upload's answer decides only by its status; a fetch's body is the remote values.
    writer_.Studio(request, kind, status, kind == 1 ? body : std::string());
}

void SessionRecorder::Finish() {
    if (finished_ || !begun_) return;
    Flush();
    finished_ = true;
    if (platform::SessionTap::Current() == this) platform::SessionTap::SetListener(nullptr);
    if (file_) {
        const std::string closing = session::Writer::Closing(framesBefore_ + frames_);
        std::fwrite(closing.data(), 1, closing.size(), file_);
        std::fclose(file_);
        file_ = nullptr;
        platform::Log::Info(
            "Record: " + std::to_string(frames_) + " frames written to " + path_ +
            (appending_ ? " after the " + std::to_string(framesBefore_) + " of the runs before"
                        : std::string()));
    }
}

std::string SessionRecorder::ReportBytes() {
    if (!begun_ || !keeping_) return {};
    // What the writer holds since the last block is part of the report too; the frame now
    // running is not (it ends after the report).
    Flush();
    if (!keeping_) return {};
    // The header says where the last five minutes begin: the frames before them lead there
    // from the run's cold start (nothing else could set the game up as it was).
    int64_t from = 0;
    for (size_t i = 0; i < blockSeconds_.size(); ++i)
        if (seconds_ - blockSeconds_[i] > kReportSeconds) from = blockFrames_[i];
    nlohmann::json start =
        nlohmann::json::parse(opening_.substr(sizeof session::kMagic + 4 + 8), nullptr, false);
    start["report"] = {{"fromFrame", from}, {"frames", frames_}, {"seconds", seconds_}};
    std::string bytes = session::Writer::Opening(
        start.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    for (const std::string& b : blocks_) bytes += b;
    return bytes + session::Writer::Closing(frames_);
}

bool SessionRecorder::SaveReport(const std::string& path, std::string& error) {
    const std::string bytes = ReportBytes();
    if (bytes.empty()) {
        error = "this run was too long to keep";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app
