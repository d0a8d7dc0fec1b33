// Runtime permissions ("android.permission.RECORD_AUDIO"): asked through the platform, answered
// on the main thread at the start of a frame. On desktop the answer is "granted" unless a
// setting or the headless driver scripts another; a browser asks the person (its own prompt)
// through an asker that the web backend installs.
//
//   PermissionCallbacks cb;
//   cb.PermissionGranted = [](const std::string& name) { ... };
//   Permission::RequestUserPermission("android.permission.RECORD_AUDIO", cb);
#pragma once

#include <functional>
#include <string>

namespace platform {

struct PermissionCallbacks {
    std::function<void(const std::string&)> PermissionGranted;
    std::function<void(const std::string&)> PermissionDenied;
    std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
};

enum class PermissionAnswer { Granted, Denied, Never };

// How a platform asks the person for `name`: it calls `answer` exactly once, at once or later.
using PermissionAsker = std::function<void(const std::string& name,
                                           std::function<void(PermissionAnswer)> answer)>;

namespace Permission {
inline constexpr const char* kMicrophone = "android.permission.RECORD_AUDIO";

// True once the permission has been granted (not before it is asked).
bool HasUserAuthorizedPermission(const std::string& name);
// Asks for `name`; exactly one of the callbacks runs at the start of the frame after the answer
// (the next frame when the answer is scripted). After a "never" answer every later request is
// denied that way without asking.
void RequestUserPermission(const std::string& name, PermissionCallbacks callbacks);
// The answer the next requests get (Granted by default on desktop).
void SetScriptedAnswer(PermissionAnswer answer);
PermissionAnswer ScriptedAnswer();
// Parses "granted", "denied" or "never"; false when the text is none of these.
bool ParseAnswer(const std::string& text, PermissionAnswer& out);
// Asks the person through `asker` from now on instead of the scripted answer (null: back to
// the scripted answer).
void SetAsker(PermissionAsker asker);
// Whether a person is asked (an asker is set) rather than the scripted answer given.
bool HasAsker();
// Delivers the answers waiting for this frame (the frame hook calls it).
void DeliverPending();
// Forgets every answer and request (answers still coming are dropped); the scripted answer
// goes back to Granted; the asker stays (tests).
void Reset();
}  // namespace Permission

}  // namespace platform
