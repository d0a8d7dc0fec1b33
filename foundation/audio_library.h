// The game's sound assets: the synthesised clips, shipped as Ogg Vorbis at
// <assets>/audio/music/<MusicType>.ogg and <assets>/audio/sfx/<SoundType>.ogg, decoded once at
// the mixer's rate and kept for the run, and the standard set-up of an AudioManager object with
// its channels. The effects are decoded when the manager is built (a tenth of a second for all
// of them); each music track, five times their size, when it is first played.
#pragma once

#include <string>

#include "foundation/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace Do {

class AudioLibrary {
  public:
    // The track's clip (empty, with one error logged, when its file is missing).
    static platform::AudioClipPtr Music(MusicType type);
    // Lets go of the decoded tracks that nothing plays or keeps (a track is 10 MB or more of
    // decoded sound; it is decoded again when played again).
    static void ReleaseUnusedMusic();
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

    // True when the clip at `relative` (a MusicPath or SoundPath) has been decoded.
    static bool Loaded(const std::string& relative);
    // Forgets the loaded clips (tests, or after the asset folder changed).
    static void Clear();
};

}  // namespace Do
