// quib_synth RECIPE.json OUT.wav [-v]: renders one sound recipe to a 16-bit mono WAV at 44100 Hz.
// A recipe that cannot be read or rendered, or whose peaks the limiter would have to crush,
// fails with a message naming the file. -v prints the loudness reached and the limiter's cut.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/synth/loudness.h"
#include "platform/synth/recipe.h"
#include "tools/synth/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "-v")) {
        std::cerr << "usage: quib_synth RECIPE.json OUT.wav [-v]\n";
        return 2;
    }
    try {
        Synth::Rendered r = Synth::RenderRecipeFile(argv[1]);
        if (argc == 4)
            std::printf("%s: %.1f LUFS, limiter %.1f dB\n", argv[1], r.loudnessDb, r.limiterDb);
        if (r.limiterDb > Synth::kMostLimiterDb) {
            std::fprintf(
                stderr,
                "error: %s: the limiter has to cut %.1f dB (at most %.1f) to reach the "
                "mix's loudness: soften the recipe's loudest moment or give it more body\n",
                argv[1], r.limiterDb, Synth::kMostLimiterDb);
            return 1;
        }
        if (!Synth::WriteFile(argv[2], Synth::EncodeWav(r.samples))) {
            std::cerr << "error: cannot write " << argv[2] << " (from " << argv[1] << ")\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
