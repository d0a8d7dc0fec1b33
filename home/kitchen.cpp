/*
 * Turns the stock and the pet's state into a list of catalogue indexes, shows one of them at a
 * time and feeds the chosen one to the pet by drag. ShowItem builds the list, the arrow buttons
 * move _item through it, and ShowUI redraws the slot. ButtonSelectFood activates a world sprite,
 * whose active state is itself the drag flag; Update moves that sprite and, on release over the
 * pet, hands the item to Eat, which changes the stock and refreshes the list.
 * GameManager::IsAction, shared with the other rooms, blocks browsing and feeding while the pet is
 * busy.
 */
#include "home/kitchen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/my_pref.h"
#include "foundation/utils.h"
#include "home/character.h"
#include "home/gesture_hint.h"
#include "home/home_manager.h"
#include "home/pet_reactions.h"
#include "home/rooms_strings.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"
#include "simulation/stock.h"

namespace Home {

using namespace platform;
using Do::FoodType;
using Do::Utils;
using Manager::GameManager;

namespace {
constexpr int kToxic = static_cast<int>(FoodType::Toxic);
constexpr int kParacetamol = static_cast<int>(FoodType::Paracetamol);
constexpr int kFatPills = static_cast<int>(FoodType::FatPills);
constexpr int kSlimmingPills = static_cast<int>(FoodType::SlimmingPills);

// The whole text in capitals.
std::string Upper(std::string s) {
    // std::toupper is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// The colour an item's picture is drawn in (the shop's tints: the purple shake, the blue
// slimming pills, the lilac sleeping pills).
Color ItemTint(int type) {
    // The cases are raw catalogue indexes, so reordering FoodType would give the tints to other
    // items.
    switch (type) {
        case 0:
            return Color(0xC9 / 255.f, 0xA0 / 255.f, 1, 1);
        case 3:
            return Color(0x9B / 255.f, 0xE7 / 255.f, 1, 1);
        case 15:
            return Color(0xC7 / 255.f, 0xB8 / 255.f, 1, 1);
        default:
            return Color::White();
    }
}
}  // namespace

// Slot 0 is listed whatever the stock, and exactly one figure pill joins it, the one that would
// change the present figure. With only bread in stock and a thin, living pet the result is the
// shake, the fat pills and the bread, with existFood true.
std::vector<int> Kitchen::Listing(const std::function<int(FoodType)>& stock, bool isFat,
                                  bool isDead, bool& existFood) {
    std::vector<int> out;
    existFood = false;
    for (int i = 0; i < Do::kFoodTypeCount; ++i) {
        if (i == 0) {
            out.push_back(i);
        } else if (i == kFatPills) {
            if (!isFat) out.push_back(i);
        } else if (i == kSlimmingPills) {
            if (isFat) out.push_back(i);
        } else {
            if (stock(static_cast<FoodType>(i)) <= 0) continue;
            // Set before the two filters below, so an antidote in stock counts as food even while
            // it is hidden from a living pet.
            existFood = true;
            if (i == kParacetamol && !isDead) continue;
            if (i == kToxic && isDead) continue;
            out.push_back(i);
        }
    }
    return out;
}

void Kitchen::ShowItem() {
    auto* gm = GameManager::Instance();
    _foods = gm ? gm->foods : Manager::DefaultCatalogue();
    const Manager::Stock stock = Manager::ProfileStock();
    _existFoods = Listing([&stock](FoodType t) { return stock.Count(t); }, Utils::IsFat(),
                          gm && gm->IsDead(), _existFood);
    // The list always holds the shake, so index 0 is valid here.
    _item = 0;
    ShowUI();
}

int Kitchen::CurrentType() const {
    if (_item < 0 || _item >= static_cast<int>(_existFoods.size())) return -1;
    return _existFoods[static_cast<size_t>(_item)];
}

bool Kitchen::dragging() const {
    return view_.foodTransform && view_.foodTransform->gameObject()->activeSelf();
}

void Kitchen::ShowUI() {
    const int type = CurrentType();
    if (type < 0) {
        // Folds any out-of-range index into -1, so the next press of ButtonNext lands on slot 0.
        _item = -1;
        if (view_.icon) {
            view_.icon->sprite = view_.plusSprite;
            view_.icon->color = Color::White();
            view_.icon->rectTransform()->SetSizeDelta(PlusSize);
        }
        SetCount(view_.valueText, "");
        SetLabel(view_.nameText, "kitchen.none");
        if (view_.fog) view_.fog->SetActive(false);
        if (view_.ads) view_.ads->SetActive(false);
        return;
    }
    // A catalogue shorter than the list gives a blank picture instead of a read past its end.
    const Manager::Foods* food =
        type < static_cast<int>(_foods.size()) ? &_foods[static_cast<size_t>(type)] : nullptr;
    if (view_.icon) {
        view_.icon->sprite = food ? Resources::LoadSprite("art/" + food->Sprite) : Sprite();
        view_.icon->color = ItemTint(type);
        view_.icon->rectTransform()->SetSizeDelta(ItemSize);
    }
    SetLabel(view_.nameText, "food." + std::string(Do::kFoodTypeNames[static_cast<size_t>(type)]));
    const int stock = Manager::ProfileStock().Count(static_cast<FoodType>(type));
    // Ordinary items show their real count, with fog at zero. Rewarded items never get fog: at
    // zero they show the video badge and no number, and any stock, even 3, reads as "1".
    if (!IsAdItem(type)) {
        SetCount(view_.valueText, std::to_string(stock));
        if (view_.fog) view_.fog->SetActive(stock <= 0);
        if (view_.ads) view_.ads->SetActive(false);
    } else {
        if (view_.fog) view_.fog->SetActive(false);
        SetCount(view_.valueText, stock <= 0 ? "" : "1");
        if (view_.ads) view_.ads->SetActive(stock <= 0);
    }
}

void Kitchen::ButtonNext() {
    if (GameManager::IsAction || dragging()) return;
    ++_item;
    // With two slots and no ordinary food the index runs 0, 1, -1, 0, passing through the empty
    // slot; with food in stock it runs 0, 1, 0.
    if (_item >= static_cast<int>(_existFoods.size())) _item = _existFood ? 0 : -1;
    ShowUI();
}

void Kitchen::ButtonPrevious() {
    if (GameManager::IsAction || dragging()) return;
    const int old = _item;
    --_item;
    // From slot 0 this goes to the empty slot if there is no ordinary food, otherwise to the last
    // slot. From -1 the old index is not 0, so it also goes to the last slot.
    if (_item < 0)
        _item = (old == 0 && !_existFood) ? -1 : static_cast<int>(_existFoods.size()) - 1;
    ShowUI();
}

void Kitchen::ButtonSelectFood() {
    const int type = CurrentType();
    if (type < 0) {
        if (HomeManager* home = Owner()) home->ButtonShop();
        return;
    }
    // These four are refused at once during an action. Other items can still be picked up then,
    // but Update will not feed them.
    if ((type == kFatPills || type == kSlimmingPills || type == kToxic || type == kParacetamol) &&
        GameManager::IsAction)
        return;
    const int stock = Manager::ProfileStock().Count(static_cast<FoodType>(type));
    if (!IsAdItem(type) || stock > 0) {
        auto* gm = GameManager::Instance();
        // An angry pet takes nothing but the chilli; offering another item drives the anger to its
        // maximum and no drag starts.
        if (gm && gm->IsAngry() && type != static_cast<int>(FoodType::Chilli)) {
            if (Character* pet = Pet()) pet->MaximumAngry();
            return;
        }
        if (!view_.foodTransform || !view_.icon) return;
        view_.foodTransform->sprite = view_.icon->sprite;
        view_.foodTransform->color = ItemTint(type);
        Camera* cam = view_.mainCamera ? view_.mainCamera : Camera::main();
        const Vector2 at = view_.icon->rectTransform()->WorldPosition();
        Vector2 w = cam ? cam->ScreenToWorldPoint(at).xy() : at;
        // Raised by one unit just as DragPoint does, so the sprite does not jump down when Update
        // first moves it.
        view_.foodTransform->transform().SetPosition({w.x, w.y + 1, 0});
        view_.foodTransform->gameObject()->SetActive(true);
        view_.icon->gameObject()->SetActive(false);
        return;
    }
    // The video can outlast the room, so the weak pointer is tested before this is used. The type
    // is captured by value because the carousel may have moved on by then.
    ads().ShowVideoReward([this, type, life = std::weak_ptr<void>(LifeToken())](bool ok) {
        if (ok && !life.expired()) Grant(type);
    });
}

void Kitchen::Grant(int type) {
    Manager::ProfileStock().Grant(static_cast<FoodType>(type));
    // The stock is granted in any case, but the widgets change only if that item is still the one
    // shown.
    if (CurrentType() == type) {
        if (view_.ads) view_.ads->SetActive(false);
        SetCount(view_.valueText, "1");
    }
    const char* suffix = type == kFatPills        ? "Fat_Burner"
                         : type == kSlimmingPills ? "Fat_Potion"
                                                  : "GrimaceShake";
    ads().LogEventWithString(
        Upper(type == kFatPills ? "Ad_Reward_Fat_Burner" : "Ad_Reward_Fat_Potion"));
    ads().LogEventWithString(Plugins::EventName("Ad_Reward_", suffix));
}

Vector2 Kitchen::DragPoint() const {
    Camera* cam = view_.mainCamera ? view_.mainCamera : Camera::main();
    const Vector2 finger = Input::mousePosition();
    const Vector2 w = cam ? cam->ScreenToWorldPoint(finger).xy() : finger;
    return {w.x, w.y + 1};
}

void Kitchen::EndDrag() {
    if (view_.icon) view_.icon->gameObject()->SetActive(true);
    if (view_.foodTransform) view_.foodTransform->gameObject()->SetActive(false);
}

void Kitchen::Update() {
    if (!dragging()) return;
    const Vector2 p = DragPoint();
    Character* pet = Pet();
    if (!Input::GetMouseButtonUp(0)) {
        const Vector3 at = view_.foodTransform->transform().position();
        // A finger that has not moved since the last frame sends nothing to the pet, so Taste and
        // the eye tracking run only on movement.
        if (!(p == at.xy()) && !GameManager::IsAction) {
            // A line from p to p has no length and serves as a point test against the mouth's
            // layer.
            const bool over = static_cast<bool>(Physics2D::Linecast(p, p, view_.characterMask));
            if (pet) {
                pet->Taste(over);
                pet->EyesFollowTarget(p.x, p.y);
            }
        }
        view_.foodTransform->transform().SetPosition({p.x, p.y, 0});
        return;
    }
    // Comes before the checks below so that every release hides the sprite and brings the icon
    // back, whether or not the item is eaten.
    EndDrag();
    if (GameManager::IsAction) return;
    if (pet) pet->EyesUnFollowTarget();
    if (!Physics2D::Linecast(p, p, view_.characterMask)) return;
    const int type = CurrentType();
    if (type >= 0) Eat(type);
}

void Kitchen::Eat(int type) {
    Do::MyPref::Batch bite;  // the need fed and the stock taken reach the disk together
    const auto kind = static_cast<FoodType>(type);
    const int ability =
        type < static_cast<int>(_foods.size()) ? _foods[static_cast<size_t>(type)].Ability : 0;
    // Must be read before Eating changes the needs; Ate gets the values from both sides of the
    // meal.
    const PetReactions::Needs before = PetReactions::ReadNeeds();
    if (Character* pet = Pet()) pet->Eating(kind, ability);
    if (PetReactions* reactions = Owner() ? Owner()->reactions : nullptr)
        reactions->Ate(kind, before, PetReactions::ReadNeeds());
    GestureHint::Done(static_cast<int>(RoomType::Kitchen), 0);
    const int stock = Manager::ProfileStock().Take(kind);
    SetCount(view_.valueText, std::to_string(stock));
    if (view_.fog) view_.fog->SetActive(stock <= 0);
    auto* gm = GameManager::Instance();
    auto setFat = [gm](bool fat) {
        if (gm)
            gm->SetIsFat(fat);
        else
            Utils::SetIsFat(fat);
    };
    // These two can change whether the pet counts as dead, which decides which of them Listing
    // shows, so the list is rebuilt.
    if (type == kToxic || type == kParacetamol) {
        ShowItem();
    } else if (type == kFatPills) {
        setFat(true);
        // The opposite pill takes the same slot and _item stays put, so the carousel does not
        // move. The slimming branch below ends in ShowItem instead and returns to slot 0.
        _existFoods[static_cast<size_t>(_item)] = kSlimmingPills;
        ShowUI();
    } else if (type == kSlimmingPills) {
        setFat(false);
        _existFoods[static_cast<size_t>(_item)] = kFatPills;
        ShowItem();
    } else if (stock <= 0) {
        _existFoods.erase(_existFoods.begin() + _item);
        ShowItem();
    }
}

void Kitchen::OnDisable() {
    // A drag cut short by leaving the room feeds nothing; the icon must come back or the slot
    // would be empty on return.
    if (dragging()) EndDrag();
}

}  // namespace Home
