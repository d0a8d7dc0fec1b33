// The settings panel: sound, music and vibration switches and the interface language,
// opened from a round gear button. Any scene can add it to its interface canvas.
#pragma once

#include "foundation/run_parts.h"
#include "foundation/sound_ref.h"
#include "platform/object.h"

namespace scenes {

// Adds the gear button at the top left of `canvas` and the (hidden) panel whose switches are
// `sound`'s and whose language buttons switch `language` (none: they only redraw); returns the
// panel.
platform::GameObject* AddSettingsPanel(platform::GameObject* canvas, Do::SoundRef sound,
                                       Do::KeptRef<Do::LanguageManager> language);

}  // namespace scenes
