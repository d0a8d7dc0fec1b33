// GymManager: start of the scene, the hub's displays, leaving, refilling practices, the
// driver's view.
#include "gym/gym_manager.h"

#include <cmath>

#include "foundation/audio_manager.h"
#include "foundation/date_time_countdown.h"
#include "foundation/loading_manager.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "gym/character.h"
#include "gym/gym_flow.h"
#include "gym/interface_position.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Gym {

using Do::SoundType;
using Manager::GameManager;

// A level outside 0..3 gives an empty text, so the index never runs past the four keys.
std::string GymManager::LevelName(int level) {
    static const char* const kKeys[] = {"gym.level.weak", "gym.level.normal", "gym.level.strong",
                                        "gym.level.mighty"};
    if (level < 0 || level > 3) return "";
    return Do::Strings::Get(kKeys[level]);
}

void GymManager::SetText(platform::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// The listeners and first look wait for the end of loading; without a loading manager they are set
// up at once.
void GymManager::Register() {
    SingletonLate::Register();
    _room = Room::Gym;
    if (Do::LoadingManager* lm = loading().get())
        lm->AddCallBackEndLoading([this] { Initialize(); });
    else
        Initialize();
    // Flying coins land half a world unit left of the coin icon.
    if (view_.top && view_.top->transform().childCount() > 0) {
        platform::GameObject* icon = view_.top->transform().GetChild(0)->gameObject();
        platform::Vector2 at = InterfacePosition(icon);
        platform::Camera* cam = platform::Camera::main();
        // Without a main camera the reference scale of 192 units applies, so the target lies 96
        // units left of the icon.
        float half = 0.5f * (cam ? cam->unitsPerWorldUnit() : 192.f);
        _coinTarget = {at.x - half, at.y};
    }
}

// The time scale and IsGyming are global and outlive this controller, so both are put back here.
// The time scale is reset only when the scene ends inside the practice room.
void GymManager::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) gm->ClearGymEvent();
    if (_room == Room::Practice) platform::Time::timeScale = 1;
    GameManager::IsGyming = false;
    SingletonLate::OnDestroy();
}

// The listeners hold a bare `this`, so they must be cleared before the controller goes;
// ButtonBackHome and OnDestroy both do so. The strength read here is the base against which
// ShowStrength later detects a level-up.
void GymManager::Initialize() {
    if (GameManager* gm = GameManager::Instance())
        gm->SetGymEvent([this](float v) { Gym(v); },
                        [this](const std::string& c, const std::string& t) { Practice(c, t); });
    if (view_.character) view_.character->LoadAsset();
    SetText(view_.coinText, std::to_string(Do::Utils::Coin()));
    _strength = Do::Utils::Strength();
}

// A running tween is killed first, or two of them would write the same fill. A change above 0.1 is
// animated for as many seconds as its size (0.2 to 0.7 takes 0.5 s); a smaller one is set
// directly.
void GymManager::Gym(float value) {
    if (_gymTween.IsActive()) _gymTween.Kill(false);
    if (view_.gymSlider) {
        platform::Image* bar = view_.gymSlider;
        float f = bar->fillAmount;
        if (std::fabs(f - value) > 0.1f) {
            _gymTween = platform::Tweens::To([bar] { return bar->fillAmount; },
                                             [bar](float v) { bar->fillAmount = v; }, value,
                                             std::fabs(value - f))
                            .SetTarget(*bar->gameObject())
                            .OnComplete([this] { _gymTween = {}; });
        } else {
            bar->fillAmount = value;
        }
    }
    GameManager* gm = GameManager::Instance();
    int level = gm ? gm->GymLevel() : 0;
    // _gymLevel starts at -1, so the first call for a level 0..3 always writes the name and
    // colour; later calls do so only when the level changes.
    if (level == _gymLevel) return;
    _gymLevel = level;
    SetText(view_.gymText, LevelName(level));
    if (view_.gymSlider && level >= 0 && level < static_cast<int>(view_.gymColors.size()))
        view_.gymSlider->color = view_.gymColors[static_cast<size_t>(level)];
}

// An empty time hides the timer label, and the refill button stays hidden when there is no game
// manager.
void GymManager::Practice(const std::string& practiceCount, const std::string& practiceTime) {
    SetText(view_.practiceText, practiceCount);
    if (view_.practiceTimeText) {
        view_.practiceTimeText->SetText(practiceTime);
        view_.practiceTimeText->gameObject()->SetActive(!practiceTime.empty());
    }
    GameManager* gm = GameManager::Instance();
    if (view_.btnRefill) view_.btnRefill->SetActive(gm && gm->RefillPractice());
}

// The listeners are dropped before the scene change starts, so no gym update reaches widgets on
// their way out; OnDestroy clears them again, which covers other ways of leaving.
void GymManager::ButtonBackHome() {
    if (GameManager* gm = GameManager::Instance()) gm->ClearGymEvent();
    // The skeleton pictures stay in the shared picture atlas, which every scene draws from.
    if (Do::LoadingManager* lm = loading().get()) lm->LoadScene(Do::LoadingManager::SCENE_HOME);
    ads().ShowInterstitial(false, nullptr);
    ads().LogEventWithString(Plugins::EventName("Button_Click_", "BackHome_Gym_Room"));
}

// The refill uses no member of this controller, so its ad answer is not wrapped in WhileAlive and
// a grant still counts after the scene has changed. Without ads the refill is free.
void GymManager::ButtonRefillEnergy() {
    auto refill = [sound = sound()] {
        if (GameManager* gm = GameManager::Instance()) gm->AdditionFullPractice();
        sound.Play(SoundType::Energy);
    };
    if (!ads().HasAds()) {
        refill();
        return;
    }
    ads().ShowVideoReward([refill, ads = &ads()](bool granted) {
        if (!granted) return;
        refill();
        ads->LogEventWithString(Plugins::EventName("Ad_Reward_", "RefillEnergy"));
    });
}

// Unlike ButtonRefillEnergy, this refill closes the popup through view_, so the ad's answer must
// go through WhileAlive. A refused reward leaves the popup open; a granted one also brings back
// the banner that ButtonPractice hid when it opened the popup.
void GymManager::ButtonRefillEnergyPopup() {
    auto refill = [this] {
        if (GameManager* gm = GameManager::Instance()) gm->AdditionFullPractice();
        if (view_.outOfEnergy) view_.outOfEnergy->gameObject()->SetActive(false);
        sound().Play(SoundType::Energy);
    };
    if (!ads().HasAds()) {
        refill();
        return;
    }
    ads().ShowVideoReward(WhileAlive([this, refill](bool granted) {
        if (!granted) return;
        refill();
        ads().ShowBanner();
        ads().LogEventWithString(Plugins::EventName("Ad_Reward_", "RefillEnergy"));
    }));
}

// Undoes the out-of-energy branch of ButtonPractice, which opened the popup and hid the banner.
void GymManager::ButtonCloseRefillPopup() {
    if (view_.outOfEnergy) view_.outOfEnergy->gameObject()->SetActive(false);
    ads().ShowBanner();
}

// The room's enum value is the index into bgIcons, so the order of the pictures must follow the
// enum (Show needs a third one). If the list is too short, the previous background stays.
void GymManager::SetRoom(Room room) {
    _room = room;
    _roomFrame = platform::Time::frameCount;
    int i = static_cast<int>(room);
    if (view_.bg && i < static_cast<int>(view_.bgIcons.size())) {
        view_.bg->sprite = view_.bgIcons[static_cast<size_t>(i)];
    }
}

}  // namespace Gym
