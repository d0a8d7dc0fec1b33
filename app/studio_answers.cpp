/*
 * Carries studio requests through a recording and its replay. The recording side wraps each
 * callback so the answer is reported first, then posted to the service queue; the replay side
 * parks the callback until Answer() supplies the recorded reply. Both number uploads and fetches
 * from one counter in call order, so the numbers match only if the replay asks in the same order.
 */
#include "app/studio_answers.h"

#include "platform/services/service_queue.h"

namespace app {
namespace Studio = platform::Studio;

namespace {
// Hands `answer` to `done` at the next frame's service answers.
void Later(Studio::HttpDone done, Studio::HttpAnswer answer) {
    platform::ServiceQueue::Post(
        [done = std::move(done), answer = std::move(answer)] { done(answer); });
}
}  // namespace

RecordingStudioTransport::RecordingStudioTransport(std::unique_ptr<Studio::HttpTransport> inner,
                                                   Heard heard)
    : inner_(std::move(inner)), heard_(std::move(heard)) {}

Studio::HttpDone RecordingStudioTransport::Relay(StudioRequest kind, Studio::HttpDone done) {
    // Numbered when asked, not when answered: if request 1 is answered before request 0, each is
    // still reported under its own number.
    const int64_t request = next_++;
    return [this, request, kind, done = std::move(done)](Studio::HttpAnswer answer) {
        // Must come before the move below, which gives the answer away.
        if (heard_) heard_(request, kind, answer);
        Later(done, std::move(answer));
    };
}

void RecordingStudioTransport::PostLines(const std::string& url, std::string lines,
                                         Studio::HttpDone done) {
    inner_->PostLines(url, std::move(lines), Relay(StudioRequest::Upload, std::move(done)));
}

void RecordingStudioTransport::Get(const std::string& url, Studio::HttpDone done) {
    inner_->Get(url, Relay(StudioRequest::Fetch, std::move(done)));
}

void ReplayStudioTransport::PostLines(const std::string&, std::string, Studio::HttpDone done) {
    waiting_[next_++] = {StudioRequest::Upload, std::move(done)};
}

void ReplayStudioTransport::Get(const std::string&, Studio::HttpDone done) {
    waiting_[next_++] = {StudioRequest::Fetch, std::move(done)};
}

bool ReplayStudioTransport::Answer(int64_t request, StudioRequest kind, Studio::HttpAnswer answer) {
    auto it = waiting_.find(request);
    // A mismatched kind leaves the request waiting.
    if (it == waiting_.end() || it->second.kind != kind) return false;
    // Taken out first, because erasing destroys the entry.
    Studio::HttpDone done = std::move(it->second.done);
    waiting_.erase(it);
    // As the transport would: through the service queue, at the start of the next frame;
    // there it goes on as the recording's relay did, one frame later.
    platform::ServiceQueue::Post([done = std::move(done), answer = std::move(answer)]() mutable {
        Later(std::move(done), std::move(answer));
    });
    return true;
}

void ReplayStudioTransport::NewProcess() {
    // Numbers restart at 0, so an old callback left here could receive the new process's answer.
    waiting_.clear();
    next_ = 0;
}

}  // namespace app
