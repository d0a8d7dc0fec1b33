// The bathroom's panel: the soap on its pad at the bottom left, the shower on its pad at the
// bottom right, the layer the foam bubbles are laid in, and the shower's water.
#include <utility>

#include "home/bath_room.h"
#include "home/home_manager.h"
#include "home/press_handler.h"
#include "platform/layer_mask.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/resources.h"
#include "scenes/home_rooms.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {
// A tool resting centred on `at` (from the corner `anchor`); a finger landing on it calls `down`.
Image* Tool(const std::string& name, GameObject* parent, const std::string& art, Vector2 anchor,
            Vector2 at, Vector2 size, std::function<void()> down) {
    Image* tool = MakeImage(name, parent, art, anchor, at, size);
    tool->rectTransform()->pivot = {0.5f, 0.5f};
    tool->rectTransform()->ApplyLayout();
    tool->gameObject()->AddComponent<Home::PressHandler>()->onDown = std::move(down);
    return tool;
}

// The falling water of the shower, a world effect over the room.
ParticleSystem* Water() {
    GameObject* o = GameObject::Create("particle");
    auto* p = o->AddComponent<ParticleSystem>();
    p->sprite = Resources::LoadSprite("art/props/water_drop.png");
    p->loop = true;
    p->emissionRate = 90;
    p->direction = 270;
    p->spread = 18;
    p->radius = 0.2f;
    p->startSpeedMin = 3.2f, p->startSpeedMax = 4.6f;
    p->startLifetimeMin = 0.28f, p->startLifetimeMax = 0.42f;
    p->startSizeMin = 0.09f, p->startSizeMax = 0.15f;
    p->gravityModifier = 0.5f;
    p->colorOverLifetimeStart = Color(1, 1, 1, 0.95f);
    p->colorOverLifetimeEnd = Color(1, 1, 1, 0.1f);
    p->sizeOverLifetimeEnd = 0.7f;
    p->sortingOrder = 11;
    o->SetActive(false);
    return p;
}
}  // namespace

Home::BathRoom* BuildBathRoom(GameObject* parent, Home::HomeManager* home, Camera* cam) {
    GameObject* panel = MakeStretch("bathRoom", parent)->gameObject();
    auto* bath = panel->AddComponent<Home::BathRoom>();
    bath->SetOwner(home);
    bath->Wire(*home);
    Home::BathRoomView view;
    view.mainCamera = cam;
    view.characterMask = LayerMask::GetMask("Body");
    view.bathMask = LayerMask::GetMask("Body");

    MakeImage("soapPad", panel, "ui/room_pad.png", Anchor::BottomLeft, {44, 318}, {240, 240})
        ->raycastTarget = false;
    MakeImage("showerPad", panel, "ui/room_pad.png", Anchor::BottomRight, {-44, 318}, {240, 240})
        ->raycastTarget = false;

    // The bubbles lie over Quib and under the tools.
    view.poolRect = MakeStretch("poolRect", panel)->gameObject();
    for (const char* b : {"props/bubble1.png", "props/bubble2.png", "props/bubble3.png"})
        view.bumbles.push_back(Resources::LoadSprite(std::string("art/") + b));
    view.bumbleTemplate = [](GameObject* pool) {
        Image* b = MakeImage("bumble", pool, "props/bubble1.png", Anchor::BottomLeft, {0, 0});
        b->rectTransform()->pivot = {0.5f, 0.5f};
        b->raycastTarget = false;
        return b;
    };

    view.iconSoap = Tool("iconSoap", panel, "props/soap.png", Anchor::BottomLeft, {164, 444},
                         {180, 140}, [bath] { bath->ButtonSoap(); });
    view.iconBath = Tool("iconBath", panel, "props/shower.png", Anchor::BottomRight, {-164, 450},
                         {200, 220}, [bath] { bath->ButtonBath(); });
    view.particle = Water();
    bath->SetView(std::move(view));
    return bath;
}

}  // namespace scenes
