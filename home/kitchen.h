// Kitchen: the panel of the second room. A carousel of the foods and potions Quib can have
// (the grimace shake and the figure pill always, everything else while in stock), the item's
// stock, and the drag that feeds it to him. The three rewarded items are had for a video;
// with nothing else in stock an empty slot leads to the shop.
#pragma once

#include <functional>
#include <vector>

#include "foundation/food_type.h"
#include "home/room.h"
#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/routine.h"
#include "simulation/foods.h"

namespace platform {
class Camera;
class Image;
class Text;
class SpriteRenderer;
}  // namespace platform

namespace Home {

// The widgets (and the camera and the pet's mouth) the kitchen's builder gives it.
struct KitchenView {
    platform::Camera* mainCamera = nullptr;
    platform::Image* icon = nullptr;
    platform::GameObject* fog = nullptr;
    platform::Text* nameText = nullptr;
    platform::Text* valueText = nullptr;
    platform::Sprite plusSprite;
    platform::GameObject* ads = nullptr;
    platform::SpriteRenderer* foodTransform = nullptr;  // the item under the finger
    int characterMask = 0;                              // the pet's mouth
};

class Kitchen : public Room {
  public:
    // The icon's size for an item and for the empty slot (canvas units).
    static constexpr platform::Vector2 ItemSize{256, 256};
    static constexpr platform::Vector2 PlusSize{92, 96};

    // Takes the widgets its builder made, once, as the scene is built.
    void SetView(const KitchenView& view) { view_ = view; }
    // What the widgets show (the driver reads them).
    const KitchenView& view() const { return view_; }

    // ---- run-time
    std::vector<Manager::Foods> _foods;
    std::vector<int> _existFoods;  // catalogue indexes of the carousel's slots
    int _item = 0;                 // -1 = the empty slot
    bool _existFood = false;

    // The carousel for a stock, a figure and a death by poison: catalogue indexes in order,
    // and whether any ordinary item is in stock.
    static std::vector<int> Listing(const std::function<int(Do::FoodType)>& stock, bool isFat,
                                    bool isDead, bool& existFood);
    // Whether a kind is had for a rewarded video (the grimace shake, the two figure pills).
    static bool IsAdItem(int type) { return type == 0 || type == 2 || type == 3; }

    // Rebuilds the carousel from the stock and shows its first slot.
    void ShowItem();
    // A finger lands on the item: a drag starts, a rewarded item is asked for, or the shop
    // opens from the empty slot.
    void ButtonSelectFood();
    void ButtonPrevious();
    void ButtonNext();

    void Update() override;
    void OnDisable() override;

    // ---- what the driver reads
    bool dragging() const;
    // The catalogue index of the slot shown (-1 for the empty slot).
    int CurrentType() const;

  private:
    KitchenView view_;
    // Shows the current slot: picture, name, stock, fog and badge.
    void ShowUI();
    // The pointer's world point raised by one unit (the item shows above the finger).
    platform::Vector2 DragPoint() const;
    // The item was let go over Quib: he eats it and the stock goes down.
    void Eat(int type);
    // A rewarded item granted: stock 1 and the two events.
    void Grant(int type);
    // Ends the drag: the sprite hidden, the icon back.
    void EndDrag();
};

}  // namespace Home
