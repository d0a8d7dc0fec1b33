#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/store.h"

namespace platform::web {
namespace {
std::function<void()> g_ready;
bool g_mounted = false;     // the folder is backed by the browser's storage
bool g_inFlight = false;    // a copy is running
bool g_again = false;       // another copy was asked for while one ran
bool g_warned = false;      // the one warning about a refused write was given
int g_done = 0;
int g_failed = 0;

// Mounts IndexedDB-backed storage at `dir` and copies it in; calls quib_storage_loaded(ok, why).
EM_JS(void, quib_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    try { FS.mkdir(path); } catch (e) {}
    var fail = function(why) {
        var p = stringToNewUTF8(String(why));
        _quib_storage_loaded(0, p);
        _free(p);
    };
    if (typeof indexedDB === 'undefined' || !indexedDB) { fail('this browser has no IndexedDB'); return; }
    try { FS.mount(IDBFS, {}, path); } catch (e) { fail(e); return; }
    FS.syncfs(true, function(err) {
        if (err) { fail(err && err.message ? err.message : err); return; }
        _quib_storage_loaded(1, 0);
    });
});

// Copies the mounted folder out to IndexedDB; calls quib_storage_synced(ok, why).
EM_JS(void, quib_storage_sync_out, (), {
    FS.syncfs(false, function(err) {
        if (!err) { _quib_storage_synced(1, 0); return; }
        var p = stringToNewUTF8(String(err && err.message ? err.message : (err && err.name) || err));
        _quib_storage_synced(0, p);
        _free(p);
    });
});

// Saves when the page goes away or into the background, where the game's own quit never runs.
EM_JS(void, quib_storage_watch_page, (), {
    var save = function() { _quib_storage_page_hidden(); };
    addEventListener('pagehide', save);
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') save();
    });
});

// Starts one copy out.
void StartSync() {
    g_inFlight = true;
    g_again = false;
    quib_storage_sync_out();
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void quib_storage_loaded(int ok, const char* why) {
    g_mounted = ok != 0;
    if (!g_mounted)
        Log::Warning(std::string("Saved data: the browser's storage is not available (") +
                     (why ? why : "unknown") + "); this visit keeps its progress in memory only");
    auto ready = std::move(g_ready);
    g_ready = nullptr;
    if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void quib_storage_synced(int ok, const char* why) {
    g_inFlight = false;
    if (ok) {
        ++g_done;
    } else {
        ++g_failed;
        if (!g_warned)
            Log::Warning(std::string("Saved data: the browser refused to store the profile (") +
                         (why ? why : "unknown") + "); the game goes on with it in memory");
        g_warned = true;
    }
    if (g_again) StartSync();
}

EMSCRIPTEN_KEEPALIVE void quib_storage_page_hidden() {
    SaveNow();
}
}

void OpenPersistentStorage(std::function<void()> ready) {
    g_ready = std::move(ready);
    Store::SetCommitListener([] { RequestSync(); });
    quib_storage_watch_page();
    quib_storage_mount(kPersistentDir);
}

void RequestSync() {
    if (!g_mounted) return;
    if (g_inFlight) {
        g_again = true;
        return;
    }
    StartSync();
}

void SaveNow() {
    Store::Profile().Flush();      // a commit asks for a copy itself
    if (!g_inFlight) RequestSync();  // nothing to commit: copy what is there
}

int SyncsDone() {
    return g_done;
}
int SyncsFailed() {
    return g_failed;
}
bool InMemoryOnly() {
    return !g_mounted;
}

}  // namespace platform::web
