// The microphone in a browser: the permission is the browser's own prompt, and the samples come
// from its capture (getUserMedia) through Web Audio.
//
// The prompt's outcome maps onto the engine's answers: allowed -> granted; dismissed or refused
// this time -> denied; blocked for the site (the browser will not ask again), or no capture in
// this page at all (not a secure context) -> never. A page with the permission but without any
// microphone counts as granted and records silence, as the desktop does.
#pragma once

namespace platform::web {

// Installs the browser's capture as the microphone's backend and its prompt as the asker.
// Once more after the sound output opens (SDL's output installs a capture of its own); the
// page's stream and the permission stay as they were.
void InstallMicrophone();

}  // namespace platform::web
