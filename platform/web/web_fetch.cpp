/*
 * Sends HTTP requests through the page's fetch and matches each answer to its callback by number.
 * A request parks its callback in a map and hands only the id to the script; the exported function
 * later takes that id back with the status and body, removes the callback and posts it to the
 * service queue.
 */
#include "platform/web/web_fetch.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "platform/services/service_queue.h"

namespace platform::web {
namespace {
std::map<int, Studio::HttpDone>& Waiting() {
    static std::map<int, Studio::HttpDone> waiting;
    return waiting;
}
int g_next = 1;

// Starts a request; the page calls quib_fetch_done(id, status, body) when it ends (status 0:
// no answer). A request takes at most 30 s.
EM_JS(void, quib_fetch, (int id, const char* url, const char* body, int post), {
    var target = UTF8ToString(url);
    var text = post ? UTF8ToString(body) : null;
    var finish = function(status, answer) {
        var p = stringToNewUTF8(answer || "");
        // The body is a temporary heap copy, freed right after this call, so the receiver has to
        // copy what it keeps.
        Module._quib_fetch_done(id, status, p);
        Module._free(p);
    };
    var send = function(payload, gzip) {
        var headers = {};
        if (post) {
            headers['Content-Type'] = 'application/x-ndjson';
            if (gzip) headers['Content-Encoding'] = 'gzip';
        }
        var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
        // The abort rejects the fetch, which then ends as status 0. The timer is cleared only
        // after the body is read, so a stalled download is cut off too.
        var timer = setTimeout(function() { if (controller) controller.abort(); }, 30000);
        fetch(target, {method: post ? 'POST' : 'GET', headers: headers, body: payload,
                       cache: 'no-store', signal: controller ? controller.signal : undefined})
            .then(function(r) { return r.text().then(function(t) { finish(r.status, t); }); })
            .catch(function() { finish(0, ""); })
            .finally(function() { clearTimeout(timer); });
    };
    if (post && typeof CompressionStream !== 'undefined') {
        var stream = new Blob([text]).stream().pipeThrough(new CompressionStream('gzip'));
        // If compression fails, the plain text goes out without the gzip header, so header and
        // payload still agree.
        new Response(stream).arrayBuffer().then(function(b) { send(b, true); },
                                               function() { send(text, false); });
    } else {
        send(text, false);
    }
});

class FetchTransport : public Studio::HttpTransport {
  public:
    void PostLines(const std::string& url, std::string lines, Studio::HttpDone done) override {
        const int id = g_next++;
        Waiting()[id] = std::move(done);
        // The pointers need to last only for this call: the script copies both strings before any
        // asynchronous work starts.
        quib_fetch(id, url.c_str(), lines.c_str(), 1);
    }
    void Get(const std::string& url, Studio::HttpDone done) override {
        const int id = g_next++;
        Waiting()[id] = std::move(done);
        quib_fetch(id, url.c_str(), "", 0);
    }
};
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void quib_fetch_done(int id, int status, const char* body) {
    auto it = Waiting().find(id);
    // An id is answered once; a repeated or unknown one is dropped here.
    if (it == Waiting().end()) return;
    Studio::HttpAnswer answer{status, body ? body : ""};
    ServiceQueue::Post([done = std::move(it->second), answer] {
        if (done) done(answer);
    });
    Waiting().erase(it);
}
}

std::unique_ptr<Studio::HttpTransport> MakeFetchTransport() {
    return std::make_unique<FetchTransport>();
}

}  // namespace platform::web
