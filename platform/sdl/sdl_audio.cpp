/*
 * Opens an SDL output device whose callback pulls float stereo from a Mixer, falling back to the
 * dummy driver if the first attempt fails. Open and Close share the device id, where 0 means
 * closed, and note whether the audio subsystem was started here, so that Close shuts down only
 * what Open began.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/sdl/sdl_capture.h"

namespace platform::SdlAudio {
namespace {
SDL_AudioDeviceID g_device = 0;
bool g_fellBack = false;
bool g_ownsSubsystem = false;

// SDL's audio thread: fills `stream` with the next mix.
void Callback(void* user, Uint8* stream, int len) {
    // `len` is in bytes and a stereo float frame takes 8, so 8192 bytes ask for 1024 frames.
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                      len / (2 * static_cast<int>(sizeof(float))));
}

// Initialises the audio subsystem and opens the output device; 0 on failure.
SDL_AudioDeviceID TryOpen(Mixer& mixer) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        g_ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // Frames per callback: at 48 kHz, 1024 frames are about 21 ms of sound.
    want.samples = 1024;
    want.callback = Callback;
    // SDL keeps this pointer for the callback, so the mixer must outlive the open device.
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}
}  // namespace

bool Open(Mixer& mixer) {
    // When a device is already open, the mixer passed in is ignored and the first one keeps
    // playing.
    if (g_device) return true;
    g_fellBack = false;
    g_device = TryOpen(mixer);
    if (!g_device) {
        // Copied at once, because later SDL calls can overwrite the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The driver is chosen when the subsystem starts, so the hint is set before TryOpen starts
        // it again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        g_ownsSubsystem = false;
        g_device = TryOpen(mixer);
        g_fellBack = true;
        if (!g_device) {
            Log::Error("Audio: no sound device (" + why + "), and the dummy driver failed too (" +
                       SDL_GetError() + "); playing nothing");
            return false;
        }
        Log::Warning("Audio: no sound device (" + why +
                     "); going on silently with the dummy driver");
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(g_device, 0);
    InstallSdlCapture();
    return true;
}

void Close() {
    if (!g_device) return;
    Microphone::SetBackend(nullptr);
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    if (g_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_ownsSubsystem = false;
    if (g_fellBack)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // the next Open tries the real driver again
    g_fellBack = false;
}

bool IsOpen() {
    return g_device != 0;
}

std::string DriverName() {
    const char* name = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool FellBack() {
    return g_fellBack;
}

}  // namespace platform::SdlAudio
