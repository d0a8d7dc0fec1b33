#include "platform/session_tap.h"

#include "platform/app_state.h"

namespace platform::SessionTap {
namespace {
// Not owned: whoever sets it must set null before the listener is destroyed.
Listener* g_listener = nullptr;
bool g_replaying = false;
std::function<void(std::vector<float>&)> g_micSource;
std::optional<std::vector<std::string>> g_micDevices;
}  // namespace

void SetListener(Listener* listener) {
    g_listener = listener;
}

Listener* Current() {
    return g_listener;
}

void SetReplaying(bool replaying) {
    g_replaying = replaying;
}

bool Replaying() {
    return g_replaying;
}

void ApplyLifecycle(Life change) {
    switch (change) {
        case Life::Foreground:
            AppState::SetForeground(true);
            break;
        case Life::Background:
            AppState::SetForeground(false);
            break;
        case Life::FocusLost:
            AppState::FocusLost();
            break;
    }
}

void OutsideLifecycle(Life change) {
    if (g_replaying) return;
    if (g_listener) g_listener->Lifecycle(change);
    ApplyLifecycle(change);
}

void SetMicrophoneSource(std::function<void(std::vector<float>&)> source) {
    g_micSource = std::move(source);
}

const std::function<void(std::vector<float>&)>& MicrophoneSource() {
    return g_micSource;
}

void SetMicrophoneDevices(std::optional<std::vector<std::string>> names) {
    g_micDevices = std::move(names);
}

const std::optional<std::vector<std::string>>& MicrophoneDevices() {
    return g_micDevices;
}

}  // namespace platform::SessionTap
