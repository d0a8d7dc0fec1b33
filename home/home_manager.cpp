/*
 * Runs the house scene: it connects the simulation's need and anger events to the bars, switches
 * rooms, passes touches to the pet and leads to the gym, games and shop. Loading has two steps,
 * LoadData and then EndLoading. A room switch also has two: SwitchRoom records the new room, and
 * ShowRoom swaps the panels once the interstitial calls back. GameManager::IsAction blocks most
 * input while the pet is busy. Callbacks that may arrive late hold a weak life token and check it
 * before touching the house.
 */
#include "home/home_manager.h"

#include <algorithm>
#include <string>

#include "foundation/game_config.h"
#include "foundation/loading_manager.h"
#include "foundation/pop_panel.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "home/bath_room.h"
#include "home/bed_room.h"
#include "home/character.h"
#include "home/kitchen.h"
#include "home/living_room.h"
#include "home/pet_reactions.h"
#include "home/shop.h"
#include "home/state_ui.h"
#include "home/stats.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/system.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Do::LoadingManager;
using Do::PopPanel;
using Manager::GameManager;
using Manager::StateType;

// With a loading manager both steps wait for its callbacks; without one they run at once, in the
// same order, so the scene also works when started alone.
void HomeManager::Register() {
    SingletonLate::Register();
    if (auto* lm = loading().get()) {
        lm->AddCallBackLoadData([this] { LoadData(); });
        lm->AddCallBackEndLoading([this] { EndLoading(); });
    } else {
        LoadData();
        EndLoading();
    }
}

void HomeManager::OnDestroy() {
    // The events set in LoadData capture this object, so they are cleared before it goes;
    // otherwise the simulation would call into a destroyed house.
    if (auto* gm = GameManager::Instance()) gm->ClearHomeEvent();
    SingletonLate::OnDestroy();
}

GameObject* HomeManager::RoomPanel(int room) const {
    Behaviour* panels[] = {livingRoom, kitchen, bathRoom, bedRoom};
    if (room < 0 || room > 3 || !panels[room]) return nullptr;
    return panels[room]->gameObject();
}

Vector2 HomeManager::CoinPosition() const {
    return view_.coinTab ? view_.coinTab->WorldPosition() : Vector2{540, 960};
}

void HomeManager::LoadData() {
    GameManager::IsPlaying = false;
    Input::multiTouchEnabled = false;
    if (shop) shop->ShowCoin();
    if (auto* gm = GameManager::Instance()) {
        gm->SetAngryEvent([this](float value) {
            // Anger counts to 100 while the bar takes a fraction: 35 shows as 0.35. At 100 or more
            // the pet's AngryDead follows.
            if (view_.angry) view_.angry->Show(value / 100);
            if (value >= 100)
                if (auto* g = GameManager::Instance()) g->AngryDead();
        });
        // One index serves the need, its stat, its bar and its room. It is captured by value
        // because the event fires long after the loop has ended.
        for (int i = 0; i < 4; ++i)
            gm->SetHomeEvent(static_cast<StateType>(i), [this, i](float fill) {
                if (view_.stats) view_.stats->Show(i);
                if (i < static_cast<int>(view_.stateUis.size()) && view_.stateUis[i])
                    view_.stateUis[i]->Show(fill);
                // Need 2 belongs to the bathroom, so its fill also sets how dirty the pet looks.
                if (i == 2 && character) character->SetDirty(fill);
            });
    }
    _roomType = 0;
    if (view_.stats) view_.stats->Show();
    if (view_.bg && !view_.bgs.empty()) view_.bg->sprite = view_.bgs[0];
    // Only the living room's panel stays active, matching _roomType 0; ShowRoom later hides just
    // _currentRoom, so the others must start hidden.
    for (int r = 1; r < 4; ++r)
        if (GameObject* p = RoomPanel(r)) p->SetActive(false);
    _currentRoom = RoomPanel(0);
    if (_currentRoom) _currentRoom->SetActive(true);
    if (livingRoom) livingRoom->Enable();
    if (view_.versionText) {
        std::string v = App::Version();
        // Drops the dots, so 1.2.3 is shown as 123.
        v.erase(std::remove(v.begin(), v.end(), '.'), v.end());
        view_.versionText->SetText(Do::Strings::Format("home.version", {v}));
    }
    // IsFirst keeps this from repeating on later loads while it stays set. A pass that finds
    // Install() false only sets it and shows no ad; an ad needs a pass that finds it already true.
    if (ads().HasAds() && !Do::GameConfig::IsFirst) {
        Do::GameConfig::IsFirst = true;
        if (!Do::Utils::Install()) {
            Do::Utils::SetInstall(true);
        } else if (ads().IsAdAvailable()) {
            ads().ShowAdIfAvailable();
        }
    }
    _loaded = true;
}

void HomeManager::EndLoading() {
    ads().ShowBanner();
    // ButtonPlay sets this flag and ButtonBackPlay clears it, so a house loaded again after a
    // mini-game reopens the game list.
    if (Do::GameConfig::IsSelectGame) ButtonPlay();
    _ended = true;
}

void HomeManager::SwitchRoom(int room) {
    if (GameManager::IsAction || room == _roomType || room < 0 || room > 3) return;
    if (view_.stats) view_.stats->Show();
    // From here until ShowRoom runs, _roomType is the new room while _currentRoom is still the old
    // panel.
    _roomType = room;
    // The room's backdrop is read now, before the frame that shows it.
    if (room < static_cast<int>(view_.bgs.size())) Resources::Prefetch(view_.bgs[room].texture);
    if (view_.select && room < static_cast<int>(view_.stateUis.size()) && view_.stateUis[room]) {
        // The marker moves under the new room's bar, and its position and scale are reset so that
        // it sits the same way on each bar.
        view_.select->transform().SetParent(&view_.stateUis[room]->transform(), false);
        view_.select->transform().SetAsFirstSibling();
        view_.select->transform().localPosition = {0, 0, 0};
        view_.select->transform().localScale = {1, 1, 1};
        view_.select->anchoredPosition = {0, 0};
    }
    ads().ShowInterstitial(true, [this, life = std::weak_ptr<void>(LifeToken())] {
        if (!life.expired()) ShowRoom();
    });
}

// Reads _roomType when it runs, not when the switch was asked for, so the latest choice wins. The
// old panel is hidden before _currentRoom is replaced, as nothing else remembers it.
void HomeManager::ShowRoom() {
    if (_currentRoom) _currentRoom->SetActive(false);
    if (_roomType == 0 && livingRoom) livingRoom->Enable();
    if (_roomType == 1 && kitchen) kitchen->ShowItem();
    _currentRoom = RoomPanel(_roomType);
    if (view_.bg && _roomType < static_cast<int>(view_.bgs.size()))
        view_.bg->sprite = view_.bgs[_roomType];
    if (_currentRoom) _currentRoom->SetActive(true);
}

void HomeManager::PointerDown(Vector2 point) {
    if (GameManager::IsAction) return;
    if (_roomType == 3 && GameManager::IsSleeping) return;
    if (reactions) reactions->PressAt(point);
    // A line from the point to itself tests just that point against the face's colliders.
    if (Physics2D::Linecast(point, point, view_.faceMask)) {
        if (livingRoom) {
            livingRoom->CheckUnHug();
            livingRoom->StopRecord();
        }
        // Recording stopped above starts again only when the tease calls back, and only if the
        // house still exists.
        if (character)
            character->Tease([this, life = std::weak_ptr<void>(LifeToken())] {
                if (!life.expired() && livingRoom) livingRoom->StartRecord();
            });
    } else {
        if (livingRoom) livingRoom->StopRecord();
        if (character) character->EyesFollowTarget(point);
    }
}

void HomeManager::PointerDrag(Vector2 point) {
    if (!GameManager::IsAction && character) character->EyesFollowTarget(point);
    if (reactions) reactions->DragTo(point);
}

void HomeManager::PointerUp(Vector2) {
    if (!GameManager::IsAction && character) character->EyesUnFollowTarget();
    // Passed on even during an action, so a press that began before the action is still ended.
    if (reactions) reactions->Release();
}

void HomeManager::ButtonGym() {
    if (GameManager::IsAction) return;
    if (livingRoom) livingRoom->StopRecord();
    // The ads facade is captured directly, so the log call after LoadScene does not go through the
    // house.
    ads().ShowInterstitial(true, [this, &ads = ads(), life = std::weak_ptr<void>(LifeToken())] {
        if (life.expired()) return;
        if (character) character->ClearAnim();
        if (auto* gm = GameManager::Instance()) gm->ClearHomeEvent();
        if (auto* lm = loading().get())
            lm->LoadScene(LoadingManager::SCENE_GYM);
        else
            SceneManager::LoadScene(LoadingManager::SCENE_GYM);
        ads.LogEventWithString(Plugins::EventName("Button_Click_", "GymRoom"));
    });
}

void HomeManager::ButtonPlay() {
    auto* gm = GameManager::Instance();
    // Tested before IsAction, so an angry pet refuses to play even while a routine runs.
    if (gm && gm->IsAngry()) {
        if (character) character->MaximumAngry();
        return;
    }
    if (GameManager::IsAction) return;
    if (_currentRoom) _currentRoom->SetActive(false);
    GameManager::IsPlaying = true;
    Do::GameConfig::IsSelectGame = true;
    if (character) character->ClearAnim();
    PopPanel::Open(view_.listGame);
    ads().HideBanner();
    ads().LogEventWithString(Plugins::EventName("Button_Click_", "List_MiniGame"));
}

void HomeManager::ButtonGame(int id) {
    static const char* kScenes[] = {LoadingManager::SCENE_GAME_WHACK,
                                    LoadingManager::SCENE_GAME_CRAZY_ARROW,
                                    LoadingManager::SCENE_GAME_HUNGRY};
    if (auto* gm = GameManager::Instance()) gm->ClearHomeEvent();
    if (id < 0 || id > 2) return;
    if (auto* lm = loading().get())
        lm->LoadScene(kScenes[id]);
    else
        SceneManager::LoadScene(kScenes[id]);
}

void HomeManager::ButtonBackPlay() {
    PopPanel::Close(view_.listGame);
    // Without this the next EndLoading would open the list again.
    Do::GameConfig::IsSelectGame = false;
    if (_currentRoom) _currentRoom->SetActive(true);
    if (view_.bg) view_.bg->gameObject()->SetActive(true);
    if (character) character->SetNative(true);
    if (_roomType == 0 && livingRoom) livingRoom->Enable();
    ads().ShowInterstitial(false, nullptr);
    ads().ShowBanner();
    ads().LogEventWithString(Plugins::EventName("Button_Click_", "BackHome_List_MiniGame"));
}

void HomeManager::ButtonEnergy() {
    // The full refill is an advertiser's offer: without the advertising manager it does nothing.
    if (!ads().HasAds()) return;
    // The reward is the pet's even when it comes after the house has gone.
    ads().ShowVideoReward([sound = sound(), &ads = ads(), shown = reactions,
                           shownLife = reactions ? reactions->LifeToken() : std::weak_ptr<void>()](
                              bool ok) {
        // An unfinished video gives nothing. The needs are read before the refill so that Refilled
        // can be told what they were.
        if (!ok) return;
        auto* gm = GameManager::Instance();
        if (!gm) return;
        const PetReactions::Needs before = PetReactions::ReadNeeds();
        gm->Angry(-100);
        for (int i = 0; i < 4; ++i) gm->Addition(static_cast<StateType>(i), 100);
        sound.Play(Do::SoundType::RecoverAllStats);
        // With no reactions the token is an empty weak_ptr, which counts as expired, so the null
        // pointer is not used.
        if (!shownLife.expired()) shown->Refilled(before);
        ads.LogEventWithString(Plugins::EventName("Ad_Reward_", "Max_Potion"));
    });
}

void HomeManager::ButtonShop() {
    if (GameManager::IsAction) return;
    if (shop) PopPanel::Open(shop->gameObject());
    if (_currentRoom) _currentRoom->SetActive(false);
    if (view_.bg) view_.bg->gameObject()->SetActive(false);
    if (character) character->SetNative(false);
    ads().LogEventWithString(Plugins::EventName("Button_Click_", "Shop"));
}

void HomeManager::ButtonBackShop() {
    if (shop) PopPanel::Close(shop->gameObject());
    if (_currentRoom) _currentRoom->SetActive(true);
    if (view_.bg) view_.bg->gameObject()->SetActive(true);
    if (character) character->SetNative(true);
    // ShowRoom does this only on a switch to the kitchen, so coming back to a kitchen already open
    // needs it here.
    if (kitchen) kitchen->ShowItem();
    ads().ShowInterstitial(false, nullptr);
}

void HomeManager::StartRecord() {
    if (livingRoom) livingRoom->StartRecord();
}

}  // namespace Home
