// The app's place on the device: in the foreground, or sent to the background (another
// app in front, the window minimised or hidden, the driver's "services foreground"). On a
// phone a backgrounded app may be killed without another word, so whatever must survive
// is saved when the app leaves the foreground or the window loses the input focus.
#pragma once

#include <functional>

namespace platform::AppState {

// Whether the app is in the foreground (true at start).
bool IsForeground();
// The app came to the foreground (true) or went to the background (false). On a change,
// every listener hears the new state; going to the background also runs the save hooks.
void SetForeground(bool foreground);
// The window lost the input focus: the save hooks run (the app may not get another chance).
void FocusLost();
// Adds a listener of foreground changes; returns an id for RemoveListener.
int AddListener(std::function<void(bool foreground)> listener);
void RemoveListener(int id);
// Adds work that must happen before the app may be killed (the store's flush); returns an
// id for RemoveSaveHook.
int AddSaveHook(std::function<void()> save);
void RemoveSaveHook(int id);
// Back to the foreground with no listeners and no hooks (tests).
void Reset();

}  // namespace platform::AppState
