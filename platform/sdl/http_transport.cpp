#include "platform/sdl/http_transport.h"

// The browser reaches the studio through fetch (platform/web/web_fetch.cpp) instead.
#ifndef __EMSCRIPTEN__
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/services/service_queue.h"

namespace platform::sdl {
namespace {

struct Job {
    std::string url;
    bool post = false;
    std::string body;
    Studio::HttpDone done;
};

// The worker's state, shared with the worker so that a game closing mid-request leaves it
// nothing dangling: the thread is let go and finishes (or times out) on its own.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stop = false;
};

Studio::HttpAnswer Run(const Job& job) {
    Studio::HttpAnswer answer;
    // "http://host:port/path": the client takes the part before the path.
    const size_t scheme = job.url.find("://");
    const size_t slash = job.url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::string base = slash == std::string::npos ? job.url : job.url.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : job.url.substr(slash);
    httplib::Client client(base);
    if (!client.is_valid()) return answer;
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(30, 0);
    client.set_write_timeout(30, 0);
    if (job.post) client.set_compress(true);  // gzip, Content-Encoding: gzip
    httplib::Result result = job.post ? client.Post(path.c_str(), job.body, "application/x-ndjson")
                                      : client.Get(path.c_str());
    if (!result) return answer;
    answer.status = result->status;
    answer.body = result->body.substr(0, 1 << 20);
    return answer;
}

void Work(std::shared_ptr<Shared> shared) {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stop || !shared->jobs.empty(); });
            if (shared->stop) return;
            job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
        }
        Studio::HttpAnswer answer = Run(job);
        ServiceQueue::Post([done = std::move(job.done), answer = std::move(answer)] {
            if (done) done(answer);
        });
    }
}

class HttpTransport : public Studio::HttpTransport {
  public:
    HttpTransport() : shared_(std::make_shared<Shared>()) {
        std::thread(Work, shared_).detach();
    }
    ~HttpTransport() override {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        shared_->wake.notify_all();
    }
    void PostLines(const std::string& url, std::string lines, Studio::HttpDone done) override {
        Push({url, true, std::move(lines), std::move(done)});
    }
    void Get(const std::string& url, Studio::HttpDone done) override {
        Push({url, false, "", std::move(done)});
    }

  private:
    void Push(Job job) {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
        shared_->wake.notify_one();
    }
    std::shared_ptr<Shared> shared_;
};
}  // namespace

std::unique_ptr<Studio::HttpTransport> MakeHttpTransport() {
    return std::make_unique<HttpTransport>();
}
#else
namespace platform::sdl {

std::unique_ptr<Studio::HttpTransport> MakeHttpTransport() {
    return nullptr;
}
#endif

}  // namespace platform::sdl
