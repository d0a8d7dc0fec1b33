// The way to the studio's collector (docs/studio.md), when the settings name one
// (`studio.url`, or --studio URL): the analytics file is the upload queue, sent in batches
// of at most 500 lines, or whatever waits after 60 s of play, to URL/v1/events; a line
// leaves the file only once the collector has answered that it stored it, so an upload
// that fails, goes unanswered or is cut by a killed game is sent again (the collector
// counts each (session, seq) once). The remote values come from URL/v1/config.
//
// The HTTP requests go through a transport the backend installs (a worker thread on the
// desktop, the browser's fetch on the web); its answers reach the game through the
// service queue, on the main thread, so a frame never waits for the network.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::Studio {

struct HttpAnswer {
    int status = 0;  // the HTTP status; 0 when no answer came (no network, a timeout...)
    std::string body;
};
using HttpDone = std::function<void(HttpAnswer)>;

// What a backend provides. Each call answers exactly once, through the service queue.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // POSTs `lines` (NDJSON) to `url`, gzip-compressed.
    virtual void PostLines(const std::string& url, std::string lines, HttpDone done) = 0;
    // GETs `url`.
    virtual void Get(const std::string& url, HttpDone done) = 0;
};

// Installs the backend's transport (none: nothing is sent, the remote values come from
// the file as without a studio).
void SetTransport(std::unique_ptr<HttpTransport> transport);
HttpTransport* Transport();
// Hands the installed transport over (a session record wraps it); none is left installed.
std::unique_ptr<HttpTransport> TakeTransport();

// The collector's address from the settings (`studio.url`) without a trailing "/", or ""
// when there is none (or no transport to reach it).
std::string Url();

// Starts the uploads for this run (the app calls it at boot; it is a no-op without a
// studio). Ticked by the frame loop.
void Start();
// Sends what waits at the next frame (the game goes to the background).
void FlushSoon();
// Forgets the run's upload in flight (a cold start): its answer is dropped when it comes,
// and the lines it carried are sent again.
void ResetRun();

// The uploader's limits.
constexpr int kBatchLines = 500;
constexpr double kBatchSeconds = 60;
constexpr double kFirstRetrySeconds = 5;
constexpr double kMaxRetrySeconds = 300;

// What the tests look at.
struct UploadState {
    bool inFlight = false;
    int batchLines = kBatchLines;  // halves after a "too large" answer
    double retryIn = 0;            // seconds until the next try after a failure
    long long uploads = 0, failures = 0;
};
UploadState State();
// Runs one tick of the uploader with `elapsed` seconds since the last (the frame loop
// calls it with the frame's real time).
void Tick(double elapsed);

}  // namespace platform::Studio
