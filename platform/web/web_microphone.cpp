#include "platform/web/web_microphone.h"

#include <emscripten.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/permission.h"

namespace platform::web {
namespace {

// The page's side: one capture stream kept after the permission is granted, a Web Audio
// graph while recording, and a queue of captured samples (at most two seconds).
// On a later visit the game remembers the permission and asks no more, so the page looks for
// a capture device at once (without a prompt): `present` once one is listed.
EM_JS(void, quib_mic_setup, (), {
    if (Module.quibMic) return;
    var mic = Module.quibMic = {stream: null, ctx: null, source: null, node: null, queue: [],
                                queued: 0, rate: 0, limit: 0, label: "", present: false};
    var md = navigator.mediaDevices;
    if (!md || !md.getUserMedia || !md.enumerateDevices) return;
    md.enumerateDevices().then(function(list) {
        mic.present = list.some(function(d) { return d.kind === 'audioinput'; });
    }, function() {});
});

// Asks for the microphone; answers through quib_mic_answer(id, answer): 0 granted, 1 denied,
// 2 never, 3 granted but there is no microphone to record from.
EM_JS(void, quib_mic_ask, (int id), {
    var mic = Module.quibMic;
    var answer = function(a, why) {
        if (why) console.info('Microphone: ' + why);
        _quib_mic_answer(id, a);
    };
    var state = function() {
        if (!navigator.permissions || !navigator.permissions.query) return Promise.resolve('prompt');
        return navigator.permissions.query({name: 'microphone'}).then(
            function(s) { return s.state; }, function() { return 'prompt'; });
    };
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
        answer(2, 'this page offers no capture (it needs https or localhost)');
        return;
    }
    state().then(function(before) {
        if (before === 'denied') { answer(2, 'blocked for this site'); return; }
        navigator.mediaDevices.getUserMedia({audio: {echoCancellation: false,
            noiseSuppression: false, autoGainControl: false}}).then(function(stream) {
            if (mic.stream) mic.stream.getTracks().forEach(function(t) { t.stop(); });
            mic.stream = stream;
            var t = stream.getAudioTracks()[0];
            mic.label = t && t.label ? t.label : 'Microphone';
            answer(0);
        }, function(e) {
            var name = e && e.name ? e.name : String(e);
            if (name === 'NotFoundError' || name === 'NotReadableError' || name === 'OverconstrainedError') {
                answer(3, 'no usable microphone (' + name + ')');
                return;
            }
            state().then(function(after) { answer(after === 'denied' ? 2 : 1, 'not allowed (' + name + ')'); });
        });
    });
});

// The capture device's name, or an empty text when there is none to record from.
EM_JS(char*, quib_mic_device, (), {
    var mic = Module.quibMic;
    var live = mic.stream && mic.stream.getAudioTracks().some(function(t) { return t.readyState === 'live'; });
    return stringToNewUTF8(live || mic.ctx ? mic.label : "");
});

// Whether the page listed a capture device at its start.
EM_JS(int, quib_mic_present, (), { return Module.quibMic.present ? 1 : 0; });

// Starts the Web Audio graph that queues samples at `rate` Hz; false when it cannot.
EM_JS(int, quib_mic_open, (int rate), {
    var mic = Module.quibMic;
    if (!mic.stream) return 0;
    var AC = window.AudioContext || window.webkitAudioContext;
    var ctx;
    try { ctx = new AC({sampleRate: rate}); } catch (e) { ctx = new AC(); }
    var source = ctx.createMediaStreamSource(mic.stream);
    var node = ctx.createScriptProcessor(2048, 1, 1);
    var step = ctx.sampleRate / rate;  // 1 when the context runs at the capture rate
    var at = 0;
    mic.queue = []; mic.queued = 0; mic.rate = rate; mic.limit = rate * 2;
    node.onaudioprocess = function(e) {
        var input = e.inputBuffer.getChannelData(0);
        var out;
        if (step === 1) {
            out = new Float32Array(input);
        } else {
            var n = Math.floor((input.length - at) / step);
            out = new Float32Array(Math.max(n, 0));
            for (var i = 0; i < out.length; ++i) out[i] = input[Math.floor(at + i * step)];
            at = at + out.length * step - input.length;
        }
        mic.queue.push(out);
        mic.queued += out.length;
        while (mic.queued > mic.limit && mic.queue.length > 1) mic.queued -= mic.queue.shift().length;
        e.outputBuffer.getChannelData(0).fill(0);
    };
    source.connect(node);
    node.connect(ctx.destination);
    if (ctx.state === 'suspended') ctx.resume();
    mic.ctx = ctx; mic.source = source; mic.node = node;
    return 1;
});

EM_JS(int, quib_mic_available, (), { return Module.quibMic.queued; });

// Moves up to `max` queued samples to `out` (floats on the heap); returns how many.
EM_JS(int, quib_mic_read, (float* out, int max), {
    var mic = Module.quibMic;
    var done = 0;
    var base = out >> 2;
    while (done < max && mic.queue.length) {
        var chunk = mic.queue[0];
        var take = Math.min(chunk.length, max - done);
        HEAPF32.set(chunk.subarray(0, take), base + done);
        done += take;
        if (take === chunk.length) mic.queue.shift(); else mic.queue[0] = chunk.subarray(take);
    }
    mic.queued -= done;
    return done;
});

// Ends the graph and lets go of the microphone (the browser's recording sign goes off).
EM_JS(void, quib_mic_close, (), {
    var mic = Module.quibMic;
    if (mic.node) { mic.node.onaudioprocess = null; mic.node.disconnect(); }
    if (mic.source) mic.source.disconnect();
    if (mic.ctx) mic.ctx.close();
    if (mic.stream) mic.stream.getTracks().forEach(function(t) { t.stop(); });
    mic.stream = null; mic.ctx = null; mic.source = null; mic.node = null;
    mic.queue = []; mic.queued = 0;
});

// Asks for the capture stream again without a prompt (the permission was granted before).
EM_JS(void, quib_mic_reopen, (int rate), {
    var mic = Module.quibMic;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) return;
    navigator.mediaDevices.getUserMedia({audio: {echoCancellation: false, noiseSuppression: false,
        autoGainControl: false}}).then(function(stream) {
        mic.stream = stream;
        var t = stream.getAudioTracks()[0];
        mic.label = t && t.label ? t.label : 'Microphone';
        if (mic.wantRate) _quib_mic_stream_back(mic.wantRate);
    }, function(e) { console.info('Microphone: capture refused (' + (e && e.name) + ')'); });
    mic.wantRate = rate;
});

EM_JS(void, quib_mic_forget_want, (), { Module.quibMic.wantRate = 0; });

std::map<int, std::function<void(PermissionAnswer)>>& Prompts() {
    static std::map<int, std::function<void(PermissionAnswer)>> prompts;
    return prompts;
}

class WebCapture : public CaptureBackend {
  public:
    std::vector<std::string> Devices() override {
        char* name = quib_mic_device();
        std::string device = name ? name : "";
        free(name);
        // Granted in this visit, or listed at the start (granted on an earlier visit: the
        // stream is asked for when a recording starts); not after the browser found none.
        if (device.empty() && (granted_ || (!none_ && quib_mic_present()))) device = "Microphone";
        return device.empty() ? std::vector<std::string>{} : std::vector<std::string>{device};
    }

    bool Open(const std::string&, int frequency) override {
        Close();
        open_ = true;
        if (quib_mic_open(frequency)) return true;
        // The stream was let go after the last recording: ask for it again (no prompt now);
        // the samples start when it is back.
        quib_mic_reopen(frequency);
        return true;
    }

    int Available() override { return open_ ? quib_mic_available() : 0; }

    int Read(float* out, int max) override { return open_ && max > 0 ? quib_mic_read(out, max) : 0; }

    void Close() override {
        if (!open_) return;
        open_ = false;
        quib_mic_forget_want();
        quib_mic_close();
    }

    // The stream asked for in Open came back: start the graph.
    void StreamBack(int frequency) {
        if (open_) quib_mic_open(frequency);
    }

    bool granted_ = false;
    bool none_ = false;  // allowed, but the browser had no microphone to give
    bool open_ = false;
};

WebCapture& Capture() {
    static WebCapture* capture = new WebCapture();  // lives as long as the page
    return *capture;
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void quib_mic_answer(int id, int answer) {
    auto it = Prompts().find(id);
    if (it == Prompts().end()) return;
    auto reply = std::move(it->second);
    Prompts().erase(it);
    const PermissionAnswer a = answer == 0 || answer == 3 ? PermissionAnswer::Granted
                               : answer == 2 ? PermissionAnswer::Never
                                             : PermissionAnswer::Denied;
    Capture().granted_ = answer == 0;
    Capture().none_ = answer == 3;
    reply(a);
}

EMSCRIPTEN_KEEPALIVE void quib_mic_stream_back(int frequency) {
    Capture().StreamBack(frequency);
}
}

void InstallMicrophone() {
    quib_mic_setup();
    Microphone::SetBackend(&Capture());
    Permission::SetAsker([](const std::string& name, std::function<void(PermissionAnswer)> answer) {
        if (name != Permission::kMicrophone) {
            answer(PermissionAnswer::Granted);  // the browser asks for nothing else we use
            return;
        }
        static int next = 0;
        const int id = ++next;
        Prompts()[id] = std::move(answer);
        quib_mic_ask(id);
    });
}

}  // namespace platform::web
