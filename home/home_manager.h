// HomeManager: the controller of the house. It wires the need bars, the anger bar and the
// stats to the pet simulation when the scene has loaded, keeps track of the room shown,
// routes touches on the room to the pet and handles the navigation buttons (gym, mini-game
// list, shop, the rewarded full refill).
#pragma once

#include <utility>
#include <vector>

#include "foundation/singleton.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/report.h"
#include "services/wired.h"

namespace platform {
class Image;
class Text;
class RectTransform;
}  // namespace platform

namespace Home {

class LivingRoom;
class Kitchen;
class BathRoom;
class BedRoom;
class Shop;
class Character;
class PetReactions;
class StateUI;
class Stats;

// The four rooms; each is paired with the need bar of the same index.
enum class RoomType { Living = 0, Kitchen = 1, Bathroom = 2, Bedroom = 3 };

// The widgets the house's builder makes for its controller: the state bar, the anger bar,
// the backdrop, the game list, the top bar's marker, the coin counter and the version line.
struct HomeView {
    StateUI* angry = nullptr;
    std::vector<StateUI*> stateUis;  // indexed by StateType (= room)
    int faceMask = 0;
    platform::Image* bg = nullptr;
    std::vector<platform::Sprite> bgs;  // indexed by room
    platform::GameObject* listGame = nullptr;
    Stats* stats = nullptr;
    platform::RectTransform* coinTab = nullptr;
    platform::RectTransform* select = nullptr;
    platform::Text* versionText = nullptr;
};

class HomeManager : public Do::SingletonLate<HomeManager>,
                    public platform::Describable,
                    public Plugins::Wired {
  public:
    // ---- the parts it owns, set in the scene
    LivingRoom* livingRoom = nullptr;
    Kitchen* kitchen = nullptr;
    BathRoom* bathRoom = nullptr;
    BedRoom* bedRoom = nullptr;
    Shop* shop = nullptr;
    Character* character = nullptr;
    PetReactions* reactions = nullptr;  // what makes the pet's actions read on screen

    // The run's sound, loading screen, switches and the monetization facade are handed over
    // by the builder (Wire); the parts it owns are wired as it is. The builder wires it once
    // more when the scene's coin flight and floating texts exist (`coins()`, `texts()`: each
    // null until it has started, and once it is gone); the parts reach those through it.

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(HomeView view) { view_ = std::move(view); }
    // What the widgets show (the driver, the pet's reactions and the shop read them).
    const HomeView& view() const { return view_; }

    // ---- run-time
    int _roomType = 0;
    platform::GameObject* _currentRoom = nullptr;

    // The coin counter's position in interface world space (canvas units, y up): where
    // flying coins go.
    platform::Vector2 CoinPosition() const;
    Character* GetCharacter() const { return character; }
    // The anger bar.
    StateUI* GetStateUI() const { return view_.angry; }
    Shop* GetShop() const { return shop; }

    // ---- operations
    void SwitchRoom(int room);
    void PointerDown(platform::Vector2 point);
    void PointerDrag(platform::Vector2 point);
    void PointerUp(platform::Vector2 point);
    void ButtonGym();
    void ButtonPlay();
    void ButtonGame(int id);
    void ButtonBackPlay();
    void ButtonEnergy();
    void ButtonShop();
    void ButtonBackShop();
    void StartRecord();

    // The panel object of room `room` (null out of range).
    platform::GameObject* RoomPanel(int room) const;
    // Whether the end-of-loading step has run (the driver reads it).
    bool loaded() const { return _loaded; }
    bool endLoading() const { return _ended; }

    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    // The driver's view of the house and its rooms (home/home_manager_report.cpp).
    void Describe(platform::Reporter& out) const override;

  protected:
    void Register() override;

  private:
    HomeView view_;
    void LoadData();
    void EndLoading();
    // Shows the room `_roomType` holds (after the interstitial of a switch).
    void ShowRoom();
    bool _loaded = false;
    bool _ended = false;
};

}  // namespace Home
