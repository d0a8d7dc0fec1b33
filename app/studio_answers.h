// The studio's answers in a session record. While a session is recorded, the requests to
// the studio go out through the real transport and each answer is written to the record as
// it reaches the game; a replay answers the same requests from the record and sends nothing,
// so it needs no network and sees what the session saw.
//
// An answer reaches the game one frame after the frame in which it came, in both: the
// recording hands it on through the service queue once it is written, and the replay puts
// it there in the frame the record says it came.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/services/studio_link.h"

namespace app {

// What a request was: an upload of analytics lines or a fetch of the remote values.
enum class StudioRequest : int { Upload = 0, Fetch = 1 };

// Forwards the requests to `inner` and reports every answer (with the request's number in
// this process, counted from 0) to `heard` before the game gets it.
class RecordingStudioTransport : public platform::Studio::HttpTransport {
  public:
    using Heard = std::function<void(int64_t request, StudioRequest kind,
                                     const platform::Studio::HttpAnswer& answer)>;
    RecordingStudioTransport(std::unique_ptr<platform::Studio::HttpTransport> inner, Heard heard);
    void PostLines(const std::string& url, std::string lines,
                   platform::Studio::HttpDone done) override;
    void Get(const std::string& url, platform::Studio::HttpDone done) override;

  private:
    platform::Studio::HttpDone Relay(StudioRequest kind, platform::Studio::HttpDone done);
    std::unique_ptr<platform::Studio::HttpTransport> inner_;
    Heard heard_;
    int64_t next_ = 0;
};

// Keeps the requests of a replay until the record answers them.
class ReplayStudioTransport : public platform::Studio::HttpTransport {
  public:
    void PostLines(const std::string& url, std::string lines,
                   platform::Studio::HttpDone done) override;
    void Get(const std::string& url, platform::Studio::HttpDone done) override;
    // The record's answer to request `request`: false when no such request waits (the
    // replay did not ask it, or asked something else).
    bool Answer(int64_t request, StudioRequest kind, platform::Studio::HttpAnswer answer);
    // A new process: its requests are counted from 0 again; the old one's are forgotten.
    void NewProcess();
    size_t Waiting() const { return waiting_.size(); }

  private:
    struct Asked {
        StudioRequest kind;
        platform::Studio::HttpDone done;
    };
    std::map<int64_t, Asked> waiting_;
    int64_t next_ = 0;
};

}  // namespace app
