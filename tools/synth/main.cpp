// quib_synth RECIPE.json OUT.wav: renders one sound recipe to a 16-bit mono WAV at 44100 Hz.
// A recipe that cannot be read or rendered fails with a message naming the file.
#include <iostream>

#include "tools/synth/recipe.h"
#include "tools/synth/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quib_synth RECIPE.json OUT.wav\n";
        return 2;
    }
    try {
        Synth::Rendered r = Synth::RenderRecipeFile(argv[1]);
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
