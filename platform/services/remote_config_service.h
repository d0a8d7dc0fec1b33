// The remote configuration service: defaults set by the game, values fetched from the
// service, activated, read as text. A fetch answers on the main thread; its outcome is the
// last fetch status.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class FetchStatus { Success, Failure, Pending };
// "Success", "Failure" or "Pending".
const char* FetchStatusName(FetchStatus status);

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    // Adds defaults (merged with those set before; a key set again takes the new value).
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // Fetches fresh values, older than `cacheExpirationSeconds` counting as stale (0: always
    // fetch); `done` runs on the main thread when the fetch has finished (also when it
    // failed). A fetch that never finishes never calls `done`.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
    // The outcome of the last fetch: Pending while one runs or before any.
    virtual FetchStatus LastFetchStatus() = 0;
    // Makes the fetched values the ones read.
    virtual void ActivateAsync() = 0;
    // The active value of `key` as text: fetched and activated, else the default, else "".
    virtual std::string GetString(const std::string& key) = 0;
    // Every key the last activated fetch brought (for checks of unknown keys).
    virtual std::vector<std::string> FetchedKeys() = 0;
};

}  // namespace platform
