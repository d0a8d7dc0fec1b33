// How long the shipped sounds take to decode (Ogg Vorbis to the mixer's rate, packed to 16-bit
// samples as the game keeps them), which is what the game pays for them: every effect when the audio manager is built
// at boot, each music track on its first play, and for comparison the whole set at once.
//
//   build/bench/sound_decode_bench [--benchmark_repetitions=5]
//
// Timing figures only: nothing here passes or fails on a time.
#include <benchmark/benchmark.h>

#include "foundation/audio_library.h"

namespace {

// Decodes the clip at `relative` under the asset folder; returns its seconds.
double Decode(const std::string& relative) {
    return Do::AudioLibrary::Decode(relative)->length();
}

// Every effect, as at boot.
void AllEffects(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (int i = 0; i < Do::kSoundTypeCount; ++i)
            seconds += Decode(Do::AudioLibrary::SoundPath(static_cast<Do::SoundType>(i)));
    }
    state.counters["audio_s"] = seconds;
}

// One music track, as on its first play (Hungry, the longest after GymShow1).
void OneTrack(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) seconds = Decode(Do::AudioLibrary::MusicPath(Do::MusicType::Hungry));
    state.counters["audio_s"] = seconds;
}

// The whole set at once, as a boot that decoded everything would pay.
void WholeSet(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (int i = 0; i < Do::kSoundTypeCount; ++i)
            seconds += Decode(Do::AudioLibrary::SoundPath(static_cast<Do::SoundType>(i)));
        for (int i = 0; i < Do::kMusicTypeCount; ++i)
            seconds += Decode(Do::AudioLibrary::MusicPath(static_cast<Do::MusicType>(i)));
    }
    state.counters["audio_s"] = seconds;
}

}  // namespace

BENCHMARK(AllEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(OneTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeSet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
