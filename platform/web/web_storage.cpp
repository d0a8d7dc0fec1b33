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
int g_inFlight = 0;         // copies running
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
    var read = function() {
        FS.syncfs(true, function(err) {
            if (err) { fail(err && err.message ? err.message : err); return; }
            Module.quibStore = {dir: path, saved: Module.quibStoreWalk(path)};
            _quib_storage_loaded(1, 0);
        });
    };
    // The page may have opened the database already (loader.js): taken when it is IDBFS's.
    var early = typeof window !== 'undefined' ? window.quibStoreOpening : null;
    if (!early || typeof early.then !== 'function') { read(); return; }
    early.then(function(db) {
        if (db && db.name === path && db.version === IDBFS.DB_VERSION &&
            db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) && !IDBFS.dbs[path]) {
            IDBFS.dbs[path] = db;
        } else if (db) {
            db.close();
        }
        read();
    }, read);
    // Every file and folder under `root` by path, with its change time (as IDBFS keeps them).
    Module.quibStoreWalk = function(root) {
        var found = {}, todo = [root];
        while (todo.length) {
            var dir = todo.pop();
            FS.readdir(dir).forEach(function(name) {
                if (name === '.' || name === '..') return;
                var p = dir + '/' + name, st = FS.stat(p);
                found[p] = st;
                if (FS.isDir(st.mode)) todo.push(p);
            });
        }
        return found;
    };
});

// Copies the changes of the folder out to IndexedDB in one transaction that starts at once (so
// that it also goes through when the page is closing), in the format IDBFS reads back; calls
// quib_storage_synced(ok, why) when it is done.
EM_JS(void, quib_storage_sync_out, (), {
    var answer = function(err) {
        if (!err) { _quib_storage_synced(1, 0); return; }
        var p = stringToNewUTF8(String(err && err.message ? err.message : (err && err.name) || err));
        _quib_storage_synced(0, p);
        _free(p);
    };
    var s = Module.quibStore, db = s && IDBFS.dbs[s.dir];
    if (!db) { answer('the storage is not open'); return; }
    var now = Module.quibStoreWalk(s.dir), tx, settled = false;
    var finish = function(err) { if (!settled) { settled = true; if (!err) s.saved = now; answer(err); } };
    try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = tx.objectStore(IDBFS.DB_STORE_NAME);
        Object.keys(now).sort().forEach(function(p) {
            var st = now[p], was = s.saved[p];
            if (was && was.mtime.getTime() === st.mtime.getTime() && was.size === st.size) return;
            var entry = {timestamp: st.mtime, mode: st.mode};
            if (!FS.isDir(st.mode)) entry.contents = FS.readFile(p);
            store.put(entry, p);
        });
        Object.keys(s.saved).sort().reverse().forEach(function(p) { if (!now[p]) store.delete(p); });
        // Commit now rather than when the requests are done: a closing page gets no later turn.
        if (tx.commit) tx.commit();
    } catch (e) {
        if (tx) try { tx.abort(); } catch (e2) {}
        finish(e);
        return;
    }
    tx.oncomplete = function() { finish(null); };
    tx.onerror = function(e) { e.preventDefault(); finish(tx.error || e.target.error || 'write failed'); };
    tx.onabort = function() { finish(tx.error || 'the write was abandoned'); };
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
    ++g_inFlight;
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
    --g_inFlight;
    if (ok) {
        ++g_done;
    } else {
        ++g_failed;
        if (!g_warned)
            Log::Warning(std::string("Saved data: the browser refused to store the profile (") +
                         (why ? why : "unknown") + "); the game goes on with it in memory");
        g_warned = true;
    }
    if (g_again && g_inFlight == 0) StartSync();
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
    if (g_inFlight > 0) {
        g_again = true;
        return;
    }
    StartSync();
}

void SaveNow() {
    const bool committed = Store::Profile().PendingCount() > 0 && Store::Profile().Flush();
    // The page may be closing: copy now, in a transaction of its own, even while another runs
    // (the browser applies them in order, and this one holds every change).
    if (!g_mounted) return;
    if (!committed || g_again) StartSync();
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
bool SyncBusy() {
    return g_inFlight > 0 || g_again;
}

}  // namespace platform::web
