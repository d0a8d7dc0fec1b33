/*
 * Pushes game values into the interface, skipping any text or image that is not set.
 */
#include "minigames/whack/score_ui.h"

#include "foundation/utils.h"
#include "platform/render/image.h"
#include "platform/render/text.h"

namespace Whack {

void ScoreUI::Start() {
    if (highScoreText) highScoreText->SetText(std::to_string(Do::Utils::WhackHighScore()));
}

void ScoreUI::ShowDead(int count) {
    // With three images and a count of 2, images 0 and 1 show _on and image 2 shows _off.
    for (size_t i = 0; i < deadImages.size(); ++i)
        if (deadImages[i]) deadImages[i]->sprite = static_cast<int>(i) < count ? _on : _off;
}

void ScoreUI::ShowScore(int score) {
    if (scoreText) scoreText->SetText(std::to_string(score));
}

}  // namespace Whack
