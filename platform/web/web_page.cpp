#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/content.h"
#include "platform/log.h"

namespace platform::web {
namespace {
bool g_drawn = false;

// How much of the rest of the game's files the page has fetched so far (1 when nothing comes).
EM_JS(double, quib_page_arrived, (), {
    return typeof Module.quibArrived === 'number' ? Module.quibArrived : 1;
});

// Browsers keep sound off until the person touches the page: resume every audio context on the
// first touch, click or key (and on later ones, should the browser suspend it again).
EM_JS(void, quib_page_unlock_audio, (), {
    var resume = function() {
        var ctxs = [];
        if (typeof SDL2 !== 'undefined' && SDL2.audioContext) ctxs.push(SDL2.audioContext);
        if (Module.quibMic && Module.quibMic.ctx) ctxs.push(Module.quibMic.ctx);
        ctxs.forEach(function(c) { if (c.state === 'suspended') c.resume(); });
    };
    ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown'].forEach(function(t) {
        document.addEventListener(t, resume, {capture: true, passive: true});
    });
});

EM_JS(void, quib_page_first_frame, (), {
    if (typeof Module.quibFirstFrame === 'function') Module.quibFirstFrame();
});

EM_JS(void, quib_page_fail, (const char* text), {
    var t = UTF8ToString(text);
    if (typeof Module.quibFail === 'function') Module.quibFail(t); else console.error(t);
});

EM_JS(void, quib_page_download, (const char* name, const unsigned char* bytes, int size), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'application/octet-stream'});
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
});

EM_JS(void, quib_page_mark, (const char* name), {
    if (typeof window !== 'undefined' && window.quibTimes) window.quibTimes[UTF8ToString(name)] = performance.now();
});

// window.quibSets as lines of text ("" when the page sets none); only strings are taken.
EM_JS(char*, quib_page_settings, (), {
    var sets = typeof window !== 'undefined' ? window.quibSets : null;
    if (!Array.isArray(sets)) return stringToNewUTF8("");
    return stringToNewUTF8(sets.filter(function(s) {
        return typeof s === 'string' && s.indexOf('\n') < 0;
    }).join('\n'));
});

EM_JS(void, quib_page_canvas_size, (int* w, int* h), {
    var c = Module.canvas || document.getElementById('canvas');
    var r = c ? c.getBoundingClientRect() : {width: 0, height: 0};
    HEAP32[w >> 2] = Math.round(r.width);
    HEAP32[h >> 2] = Math.round(r.height);
});
}  // namespace

extern "C" {
// The page's progress on the files behind the loading screen (0..1; 1 once they are all in).
EMSCRIPTEN_KEEPALIVE void quib_content_arrived(double fraction) {
    Content::SetArrived(static_cast<float>(fraction));
    if (fraction >= 1) Log::Info("Web: every game file has arrived");
}
}

void InstallPage() {
    Content::SetArrived(static_cast<float>(quib_page_arrived()));
    quib_page_unlock_audio();
}

void FrameDrawn() {
    if (g_drawn) return;
    g_drawn = true;
    quib_page_first_frame();
}

void ShowFailure(const std::string& text) {
    quib_page_fail(text.c_str());
}

void Mark(const char* name) {
    quib_page_mark(name);
}

std::vector<std::string> PageSettings() {
    char* text = quib_page_settings();
    std::vector<std::string> sets;
    std::string line;
    for (const char* c = text; c && *c; ++c) {
        if (*c == '\n') {
            if (!line.empty()) sets.push_back(line);
            line.clear();
        } else {
            line += *c;
        }
    }
    if (!line.empty()) sets.push_back(line);
    free(text);
    if (!sets.empty()) Log::Info("Web: " + std::to_string(sets.size()) + " settings from the page");
    return sets;
}

void CanvasCssSize(int& width, int& height) {
    quib_page_canvas_size(&width, &height);
}

void Download(const std::string& name, const std::string& bytes) {
    quib_page_download(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()));
}

}  // namespace platform::web
