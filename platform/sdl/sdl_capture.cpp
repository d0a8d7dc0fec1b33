#include "platform/sdl/sdl_capture.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/log.h"
#include "platform/microphone.h"

namespace platform {
namespace {

class SdlCapture : public CaptureBackend {
  public:
    std::vector<std::string> Devices() override {
        std::vector<std::string> out;
        if (!SDL_WasInit(SDL_INIT_AUDIO)) return out;
        // SDL may answer -1 when it cannot list devices; the loop then does not run and the list
        // stays empty.
        const int n = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < n; ++i) {
            const char* name = SDL_GetAudioDeviceName(i, 1);
            out.push_back(name ? name : "");
        }
        return out;
    }

    bool Open(const std::string& device, int frequency) override {
        Close();
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlCapture::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        // The disk driver reads its file as fast as we take it, so it waits instead of dropping.
        waitWhenFull_ = driver == "disk";
        // Counted in samples, not bytes: 44100 Hz gives 88200.
        limit_ = static_cast<size_t>(frequency) * 2;  // two seconds
        {
            std::lock_guard lock(mutex_);
            queue_.clear();
            // The last Close left this true, which would make the callback discard every block.
            closing_ = false;
        }
        const char* name = device.empty() ? nullptr : device.c_str();
        device_ = SDL_OpenAudioDevice(name, 1, &want, &have, 0);
        // A named device that fails to open falls back to the default one.
        if (!device_ && name) device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (!device_) {
            Log::Warning(std::string("Microphone: SDL could not open capture: ") + SDL_GetError());
            return false;
        }
        // SDL opens devices paused, so no samples arrive before this.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    int Available() override {
        std::lock_guard lock(mutex_);
        return static_cast<int>(queue_.size());
    }

    int Read(float* out, int max) override {
        std::unique_lock lock(mutex_);
        // The disk driver's file is the game's clock's to follow: a frame waits for the
        // samples it is owed (a loaded machine may run the capture thread late), so what is
        // heard at a moment of the game's time does not depend on the machine's speed.
        if (waitWhenFull_ && device_)
            arrived_.wait_for(lock, std::chrono::seconds(1), [&] {
                return closing_ || queue_.size() >= static_cast<size_t>(max);
            });
        const int n = std::min<int>(max, static_cast<int>(queue_.size()));
        for (int i = 0; i < n; ++i) {
            out[i] = queue_.front() / 32768.f;
            queue_.pop_front();
        }
        return n;
    }

    void Close() override {
        if (!device_) return;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        arrived_.notify_all();
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        std::lock_guard lock(mutex_);
        queue_.clear();
    }

  private:
    // SDL's capture thread: queues the new samples, dropping (or, on the disk driver, waiting
    // for room) when the main thread has not taken two seconds' worth.
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlCapture*>(user);
        const int n = len / 2;
        const auto* in = reinterpret_cast<const int16_t*>(stream);
        for (int waited = 0;; ++waited) {
            std::unique_lock lock(self->mutex_);
            if (self->closing_) return;
            const bool full = self->queue_.size() + n > self->limit_;
            if (!full || !self->waitWhenFull_ || waited > 5000) {
                if (full) {
                    const size_t drop = std::min(self->queue_.size(), static_cast<size_t>(n));
                    self->queue_.erase(self->queue_.begin(),
                                       self->queue_.begin() + static_cast<long>(drop));
                }
                self->queue_.insert(self->queue_.end(), in, in + n);
                lock.unlock();
                self->arrived_.notify_all();
                return;
            }
            lock.unlock();
            SDL_Delay(1);
        }
    }

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;  // the capture thread queued samples
    std::deque<int16_t> queue_;
    size_t limit_ = 88200;
    bool waitWhenFull_ = false;
    bool closing_ = false;
};

SdlCapture& Capture() {
    static SdlCapture* capture = new SdlCapture();  // lives for the run
    return *capture;
}
}  // namespace

void InstallSdlCapture() {
    Microphone::SetBackend(&Capture());
}

}  // namespace platform
