#include "platform/web/web_sound_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/audio/recipe_sound.h"
#include "platform/log.h"

namespace platform::web {
namespace {
int g_kept = 0;
int g_refused = 0;
bool g_warned = false;

// Opens the database "quib-sound" and reads every entry of this build into a map the game
// reads from at once (Module.quibSounds); the others are deleted. Module.quibSoundsSettled is
// set when it is done, failed or given up (after five seconds), and the page's loader waits
// for it before it hands the game the rest of its files (the recipes).
EM_JS(void, quib_sounds_open, (const char* build), {
    var prefix = UTF8ToString(build) + '/';
    Module.quibSounds = new Map();
    var settled = false;
    var settle = function(why) {
        if (settled) return;
        settled = true;
        if (why) {
            var p = stringToNewUTF8(String(why));
            _quib_sounds_opened(0, p);
            _free(p);
        } else {
            _quib_sounds_opened(Module.quibSounds.size, 0);
        }
        Module.quibSoundsSettled = true;
        if (Module.quibSoundsReady) Module.quibSoundsReady();
    };
    setTimeout(function() { settle('the storage did not answer in five seconds'); }, 5000);
    var req;
    try {
        if (typeof indexedDB === 'undefined' || !indexedDB) { settle('this browser has no IndexedDB'); return; }
        req = indexedDB.open('quib-sound', 1);
    } catch (e) { settle(e && e.message ? e.message : e); return; }
    req.onupgradeneeded = function(e) {
        var db = e.target.result;
        if (!db.objectStoreNames.contains('clips')) db.createObjectStore('clips');
    };
    req.onblocked = function() { settle('the storage is held by another page'); };
    req.onerror = function(e) { e.preventDefault(); settle(req.error || 'it would not open'); };
    req.onsuccess = function() {
        var db = req.result;
        if (settled) { db.close(); return; }
        try {
            var tx = db.transaction(['clips'], 'readwrite');
            var cursor = tx.objectStore('clips').openCursor();
            cursor.onsuccess = function() {
                var c = cursor.result;
                if (!c) return;
                var key = String(c.key);
                if (key.indexOf(prefix) === 0 && c.value instanceof ArrayBuffer) {
                    Module.quibSounds.set(key.substring(prefix.length), new Uint8Array(c.value));
                } else {
                    c.delete();
                }
                c.continue();
            };
            tx.oncomplete = function() { Module.quibSoundDb = {db: db, prefix: prefix}; settle(null); };
            tx.onerror = function(e) { e.preventDefault(); settle(tx.error || 'reading failed'); };
            tx.onabort = function() { settle(tx.error || 'reading was abandoned'); };
        } catch (e) { settle(e && e.message ? e.message : e); }
    };
});

// The kept bytes under `key` into a new buffer (`*out`, the caller frees it); -1 when none.
// What the game took is let go here: the game keeps its own copy as long as it needs it.
EM_JS(int, quib_sound_get, (const char* key, char** out), {
    var k = UTF8ToString(key), m = Module.quibSounds, bytes = m && m.get(k);
    if (!bytes) return -1;
    m.delete(k);
    var p = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, p);
    HEAPU32[out >> 2] = p;
    return bytes.length;
});

// Keeps `size` bytes at `data` under `key`; a refusal calls quib_sound_refused(why).
EM_JS(void, quib_sound_put, (const char* key, const char* data, int size), {
    var s = Module.quibSoundDb;
    if (!s) return;  // the storage did not open (said once at the start)
    var k = s.prefix + UTF8ToString(key), bytes = HEAPU8.slice(data, data + size).buffer;
    var refused = function(why) {
        var p = stringToNewUTF8(String(why && why.message ? why.message : (why && why.name) || why));
        _quib_sound_refused(p);
        _free(p);
    };
    try {
        var tx = s.db.transaction(['clips'], 'readwrite');
        tx.objectStore('clips').put(bytes, k);
        tx.onerror = function(e) { e.preventDefault(); };
        tx.onabort = function() { refused(tx.error || 'the write was abandoned'); };
    } catch (e) { refused(e); }
});

void Warn(const std::string& line) {
    if (g_warned) return;
    g_warned = true;
    Log::Warning(line);
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void quib_sounds_opened(int kept, const char* why) {
    if (why) {
        Warn(std::string("Sound: the browser cannot keep rendered sound (") + why +
             "); it is rendered at every start");
        return;
    }
    g_kept = kept;
    Log::Info("Sound: " + std::to_string(kept) + " renderings kept by the browser");
}

EMSCRIPTEN_KEEPALIVE void quib_sound_refused(const char* why) {
    ++g_refused;
    Warn(std::string("Sound: the browser refused to keep rendered sound (") +
         (why ? why : "unknown") + "); the next start renders it again");
}
}

void OpenSoundStore(const std::string& build) {
    RenderedSoundStore store;
    store.read = [](const std::string& key, std::string* bytes) {
        char* data = nullptr;
        const int size = quib_sound_get(key.c_str(), &data);
        if (size < 0) return false;
        bytes->assign(data, static_cast<size_t>(size));
        std::free(data);
        return true;
    };
    store.write = [](const std::string& key, const std::string& bytes) {
        quib_sound_put(key.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    };
    SetRenderedSoundStore(std::move(store));
    quib_sounds_open(build.c_str());
}

int SoundsKept() {
    return g_kept;
}
int SoundWritesRefused() {
    return g_refused;
}

}  // namespace platform::web
