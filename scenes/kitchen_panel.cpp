// The kitchen's panel: the carousel card at the bottom (the item, its name on a tag, its
// stock, the sold-out fog and the video badge, previous and next), and the world sprite that
// follows the finger while an item is dragged to Quib.
#include "home/home_manager.h"
#include "home/kitchen.h"
#include "home/press_handler.h"
#include "platform/layer_mask.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "scenes/home_rooms.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {
// A round arrow button; `flip` points it left.
Image* ArrowButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                   bool flip, std::function<void()> onClick) {
    Image* b = MakeButton(name, parent, "ui/round_button.png", anchor, position, {132, 132},
                          std::move(onClick));
    Image* arrow =
        MakeImage("icon", b->gameObject(), "ui/icons/next.png", Anchor::Center, {0, 4}, {84, 84});
    arrow->raycastTarget = false;
    if (flip) arrow->transform().localScale = {-1, 1, 1};
    return b;
}
}  // namespace

Home::Kitchen* BuildKitchen(GameObject* parent, Home::HomeManager* home, Camera* cam) {
    GameObject* panel = MakeStretch("kitchen", parent)->gameObject();
    auto* kitchen = panel->AddComponent<Home::Kitchen>();
    kitchen->SetOwner(home);
    kitchen->Wire(*home);
    Home::KitchenView view;
    view.mainCamera = cam;
    view.characterMask = LayerMask::GetMask("Mouth");
    view.plusSprite = Resources::LoadSprite("art/props/plus.png");

    Image* card =
        MakeImage("card", panel, "ui/room_card.png", Anchor::Bottom, {0, 300}, {720, 310});
    card->raycastTarget = false;
    GameObject* c = card->gameObject();

    // The item: a finger landing on it picks it up.
    Image* icon =
        MakeImage("ButtonSelectFood", c, "", Anchor::Center, {0, -14}, Home::Kitchen::ItemSize);
    icon->rectTransform()->pivot = {0.5f, 0.5f};
    icon->rectTransform()->ApplyLayout();
    icon->preserveAspect = true;
    icon->gameObject()->AddComponent<Home::PressHandler>()->onDown = [kitchen] {
        kitchen->ButtonSelectFood();
    };
    view.icon = icon;
    Image* fog = MakeImage("fog", c, "ui/room_fog.png", Anchor::Center, {0, -14}, {256, 256});
    fog->rectTransform()->pivot = {0.5f, 0.5f};
    fog->rectTransform()->ApplyLayout();
    fog->raycastTarget = false;
    view.fog = fog->gameObject();
    fog->gameObject()->SetActive(false);

    // The stock in a dark pill at the item's lower right, the video badge at its upper right.
    Image* stock =
        MakeImage("stock", c, "ui/room_stock.png", Anchor::Center, {96, -118}, {112, 68});
    stock->rectTransform()->pivot = {0.5f, 0.5f};
    stock->rectTransform()->ApplyLayout();
    stock->raycastTarget = false;
    view.valueText = MakeText("valueText", stock->gameObject(), "", 40, Color::White(),
                              Anchor::Center, {0, 3}, {104, 56});
    Image* ads = MakeImage("ads", c, "ui/badge_video.png", Anchor::Center, {110, 86}, {110, 64});
    ads->rectTransform()->pivot = {0.5f, 0.5f};
    ads->rectTransform()->ApplyLayout();
    ads->raycastTarget = false;
    view.ads = ads->gameObject();
    ads->gameObject()->SetActive(false);

    // The name on a coral tag over the card's top edge.
    Image* tag = MakeImage("nameTag", c, "ui/room_tag.png", Anchor::Top, {0, 44}, {380, 84});
    tag->raycastTarget = false;
    view.nameText = MakeLabel("nameText", tag->gameObject(), "kitchen.none", 40, Color::White(),
                              Anchor::Center, {0, 4}, {350, 70});
    view.nameText->resizeTextForBestFit = true;
    view.nameText->resizeTextMinSize = 26;
    view.nameText->resizeTextMaxSize = 40;

    ArrowButton("ButtonPrevious", c, Anchor::Left, {24, 0}, true,
                [kitchen] { kitchen->ButtonPrevious(); });
    ArrowButton("ButtonNext", c, Anchor::Right, {-24, 0}, false,
                [kitchen] { kitchen->ButtonNext(); });

    // The item under the finger: a world sprite over the room and Quib.
    GameObject* food = GameObject::Create("foodTransform");
    food->transform().localScale = {1.25f, 1.25f, 1};
    auto* sprite = food->AddComponent<SpriteRenderer>();
    sprite->sortingOrder = 11;
    view.foodTransform = sprite;
    food->SetActive(false);
    kitchen->SetView(view);
    return kitchen;
}

}  // namespace scenes
