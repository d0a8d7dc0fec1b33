// The game's sound assets: the synthesised clips, shipped as Ogg Vorbis at
// <assets>/audio/music/<MusicType>.ogg and <assets>/audio/sfx/<SoundType>.ogg, decoded at the
// mixer's rate and kept as 16-bit samples, and the standard set-up of an AudioManager object
// with its channels. The effects are decoded when the manager is built (a tenth of a second for
// all of them) and kept for the run; each music track, five times their size, when it is
// played, and kept while something plays or lists it.
#pragma once

#include <string>

#include "foundation/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace Do {

class AudioLibrary {
  public:
    // The track's clip (empty, with one error logged, when its file is missing): the one
    // already decoded while something holds it, else decoded now. A track is 5 MB or more of
    // decoded sound, so the library itself does not keep it: once nothing plays or lists it,
    // it is freed.
    static platform::AudioClipPtr Music(MusicType type);
    // The effect's clip (empty, with one error logged, when its file is missing).
    static platform::AudioClipPtr Sound(SoundType type);
    // The asset path of a track or an effect, relative to the asset folder.
    static std::string MusicPath(MusicType type);
    static std::string SoundPath(SoundType type);

    // Fills the manager's configured lists with every track and every effect (with its
    // repeat interval). Effects are decoded now; a track not decoded yet is listed without its
    // clip, which the manager's music loader decodes on its first play.
    static void Configure(AudioManager& manager);
    // Creates an "AudioManager" object under `parent` (a scene root when null) with a music
    // channel, a cache channel, an inactive channel template and two effect channels, all
    // configured; it registers when it starts.
    static AudioManager* Build(platform::GameObject* parent = nullptr);

    // Decodes the sound at `relative` (a MusicPath or SoundPath) as the library keeps it: at
    // the mixer's rate, packed to 16 bits. Not kept; never null (empty, one error logged, on
    // a missing or damaged file).
    static platform::AudioClipPtr Decode(const std::string& relative);
    // True when the clip at `relative` (a MusicPath or SoundPath) is decoded and held.
    static bool Loaded(const std::string& relative);
    // Forgets the loaded clips (tests, or after the asset folder changed).
    static void Clear();
};

}  // namespace Do
