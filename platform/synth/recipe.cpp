/*
 * Takes a recipe from JSON to finished samples. RenderRecipeFile reads and parses the file, then
 * RenderRecipe picks the effect or music renderer by kind and normalises what comes back, so
 * neither renderer has to handle loudness.
 */
#include "platform/synth/recipe.h"

#include <fstream>
#include <sstream>

#include "platform/synth/loudness.h"
#include "platform/synth/mix_check.h"
#include "platform/synth/music_track.h"
#include "platform/synth/sound_effect.h"

namespace Synth {

// Renders recipe `j`.
Rendered RenderRecipe(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a recipe is a JSON object");
    std::string kind = ReadText(j, "kind", "", where);
    Rendered r;
    double target;
    if (kind == "effect") {
        EffectRender e = RenderEffect(j, where);
        r.samples = std::move(e.samples);
        r.loop = e.loop;
        // Without its own loudness, an effect takes the target of its tier.
        target = ReadNumber(j, "loudness", TargetFor(ReadTier(j, where)).loudnessDb, -40.0, -6.0,
                            where);
    } else if (kind == "music") {
        r.samples = RenderMusic(j, where);
        r.loop = r.music = true;
        target = ReadNumber(j, "loudness", kMusicLoudnessDb, -40.0, -6.0, where);
    } else {
        Fail(where, "\"kind\" must be \"effect\" or \"music\"");
    }
    Normalised n = Normalise(r.samples, target, DbToGain(kSynthTruePeakDb), r.loop);
    r.loudnessDb = n.loudnessDb;
    r.limiterDb = n.limiterDb;
    // Tested after normalising because Normalise is what reports the loudness.
    if (r.loudnessDb <= -199.0) Fail(where, "the recipe renders to silence");
    return r;
}

// Reads and renders the recipe file at `path`.
Rendered RenderRecipeFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SynthError(path + ": cannot read the recipe");
    std::stringstream text;
    text << in.rdbuf();
    Json j;
    try {
        j = Json::parse(text.str());
    } catch (const Json::exception& e) {
        throw SynthError(path + ": malformed JSON: " + e.what());
    }
    // Only JSON errors, such as a value of the wrong type, are rewrapped here; a SynthError passes
    // through, already carrying the path as its where.
    try {
        return RenderRecipe(j, path);
    } catch (const Json::exception& e) {
        throw SynthError(path + ": " + e.what());
    }
}

}  // namespace Synth
