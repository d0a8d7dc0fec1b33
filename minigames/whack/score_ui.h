// ScoreUI: the lives row, the score and the best score.
#pragma once

#include <vector>

#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Whack {

class ScoreUI : public platform::Behaviour {
  public:
    std::vector<platform::Image*> deadImages;  // one per life
    platform::Sprite _on;                      // a lost life
    platform::Sprite _off;                     // a life still there
    platform::Text* scoreText = nullptr;
    platform::Text* highScoreText = nullptr;

    bool WantsUpdate() const override { return false; }
    // Shows the best score.
    void Start() override;
    // Image i shows a lost life when i < count.
    void ShowDead(int count);
    void ShowScore(int score);
};

}  // namespace Whack
