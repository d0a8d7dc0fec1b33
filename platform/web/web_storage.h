// Saved data in a browser: the data folder lives in memory and is copied to the browser's
// persistent storage (IndexedDB) after every save and when the page is hidden or closed; the
// next visit copies it back before the store opens.
//
// If the browser refuses the storage (private mode, no quota, IndexedDB blocked), the game
// goes on with the folder in memory only, after one console warning.
#pragma once

#include <functional>

namespace platform::web {

// The folder whose files outlive the page.
inline constexpr const char* kPersistentDir = "/persist";

// Mounts the folder and reads back what an earlier visit kept; `ready` runs once it is there
// (also when the browser refuses: then the folder starts empty). Also arranges the copies after
// every store commit and on pagehide / visibilitychange.
void OpenPersistentStorage(std::function<void()> ready);
// Copies the folder to the browser's storage soon; requests while a copy runs make one more.
void RequestSync();
// Flushes the profile store and starts a copy at once (the page is being hidden or closed).
void SaveNow();
// Copies completed and failed so far, and whether the storage was given up (tests, the hook).
int SyncsDone();
int SyncsFailed();
bool InMemoryOnly();
// Whether a copy is running or waiting to run.
bool SyncBusy();

}  // namespace platform::web
