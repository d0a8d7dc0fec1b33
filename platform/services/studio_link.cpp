/*
 * Uploads the analytics file in batches, one request at a time. Tick decides when a batch is due,
 * reads the oldest lines without removing them and posts them; Answered then removes them on a
 * 200, or sets up a smaller batch or a wait. Both work on the one Uploader that U() holds, and a
 * run number ties each answer to the run that sent its request.
 */
#include "platform/services/studio_link.h"

#include <algorithm>

#include "platform/app_state.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/analytics_store.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/time.h"

namespace platform::Studio {
namespace {

struct Uploader {
    std::unique_ptr<HttpTransport> transport;
    bool hooked = false;
    // Raised by ResetRun and SetTransport. A request carries the number it was sent under, so an
    // answer from before either call no longer matches and changes nothing.
    unsigned run = 0;
    UploadState state;
    double sinceSent = kBatchSeconds;  // what waits at start goes at once
    double sinceChecked = 1;           // the file is counted once a second, not every frame
    bool flush = false;
    bool warned = false;
    double backoff = 0;  // the last wait after a failure; doubles while failures go on
};

Uploader& U() {
    static Uploader u;
    return u;
}

void Answered(unsigned run, long long lastSeq, size_t lines, const HttpAnswer& answer) {
    Uploader& u = U();
    if (run != u.run) return;  // a cold start came between: the lines stay and go again
    u.state.inFlight = false;
    AnalyticsStore& store = AnalyticsStore::Game();
    if (answer.status == 200) {
        // Only now do the lines leave the file, up to the last one this batch carried; records
        // added since the post have higher numbers and stay.
        store.RemoveUpTo(lastSeq);
        ++u.state.uploads;
        u.state.retryIn = 0;
        u.backoff = 0;
        u.state.batchLines = kBatchLines;
        if (u.warned) Log::Info("Studio: uploads go through again");
        u.warned = false;
        return;
    }
    // Halves what was really sent, not the limit: 120 lines refused under a limit of 500 make the
    // next batch 60. This is not counted as a failure and sets no wait.
    if (answer.status == 413 && lines > 1) {
        // Too large for the collector: the same lines in smaller batches.
        u.state.batchLines = std::max(1, static_cast<int>(lines / 2));
        u.flush = true;
        return;
    }
    if (answer.status == 413) {
        Log::Warning("Studio: the collector refuses record " + std::to_string(lastSeq) +
                     " as too large; it is dropped");
        store.RemoveUpTo(lastSeq);
        u.state.batchLines = kBatchLines;
        return;
    }
    ++u.state.failures;
    u.flush = true;  // the same lines go again once the wait is over, not a minute later
    // Failures in a row wait 5, 10, 20, 40, 80, 160 and then 300 seconds, since 320 is cut to the
    // maximum. A 200 or ResetRun starts the row again at 5.
    u.backoff = u.backoff <= 0 ? kFirstRetrySeconds : std::min(kMaxRetrySeconds, u.backoff * 2);
    u.state.retryIn = u.backoff;
    if (!u.warned) {
        u.warned = true;
        Log::Warning("Studio: an upload failed (" +
                     (answer.status ? "HTTP " + std::to_string(answer.status)
                                    : std::string("no answer")) +
                     "); the records stay on the device and go again later");
    }
}
}  // namespace

void SetTransport(std::unique_ptr<HttpTransport> transport) {
    // Clearing inFlight lets Tick send again even if the old transport never answers.
    U().transport = std::move(transport);
    U().state.inFlight = false;
    ++U().run;
}

HttpTransport* Transport() {
    return U().transport.get();
}

std::unique_ptr<HttpTransport> TakeTransport() {
    // With no transport left Url() returns "", so Tick sends nothing until SetTransport is called.
    return std::move(U().transport);
}

std::string Url() {
    if (!U().transport) return "";
    std::string url = Settings::GetString("studio.url", "");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

void Start() {
    Uploader& u = U();
    // Without a URL nothing is marked as hooked, so a later call can still start the uploads. Once
    // hooked, further calls would only add the hooks twice.
    if (Url().empty() || u.hooked) return;
    u.hooked = true;
    Engine::AddHook(FramePhase::Input, [] { Tick(Time::unscaledDeltaTime); });
    AppState::AddSaveHook([] { FlushSoon(); });
    Log::Info("Studio: records go to " + Url());
}

void FlushSoon() {
    U().flush = true;
}

void ResetRun() {
    Uploader& u = U();
    ++u.run;
    u.state.inFlight = false;
    u.state.retryIn = 0;
    u.backoff = 0;
    u.state.batchLines = kBatchLines;
    // Counts the 60 seconds as already over, so lines left waiting go without a full batch.
    u.sinceSent = kBatchSeconds;
}

UploadState State() {
    return U().state;
}

void Tick(double elapsed) {
    Uploader& u = U();
    if (elapsed > 0) {
        u.sinceSent += elapsed;
        u.sinceChecked += elapsed;
        u.state.retryIn = std::max(0.0, u.state.retryIn - elapsed);
    }
    const std::string url = Url();
    if (url.empty() || u.state.inFlight || u.state.retryIn > 0 || !Network::IsReachable())
        return;
    if (u.sinceChecked < 1 && !u.flush) return;
    u.sinceChecked = 0;
    AnalyticsStore& store = AnalyticsStore::Game();
    store.DeviceId();  // opens the file when nothing was recorded yet this run
    const long long waiting = store.Count();
    if (waiting <= 0) return;
    // A batch goes when it is full, when 60 seconds have passed since the last send, or on a
    // flush. With 120 lines waiting after 30 seconds nothing is sent; at 60 seconds all 120 go.
    if (waiting < u.state.batchLines && u.sinceSent < kBatchSeconds && !u.flush) return;
    long long lastSeq = 0;
    std::vector<std::string> lines = store.OldestLines(u.state.batchLines, &lastSeq);
    if (lines.empty()) return;
    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    u.state.inFlight = true;
    u.sinceSent = 0;
    // Cleared only when a batch really goes, so a flush asked for during an upload, a retry wait
    // or a lost network is kept until then.
    u.flush = false;
    const unsigned run = u.run;
    const size_t count = lines.size();
    u.transport->PostLines(url + "/v1/events", std::move(body),
                           [run, lastSeq, count](HttpAnswer answer) {
                               Answered(run, lastSeq, count, answer);
                           });
}

}  // namespace platform::Studio
