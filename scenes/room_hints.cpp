// The rooms' hint hands: each room panel gets a hand (the gym's hand picture) that shows the
// room's gesture until it has been done once (home/gesture_hint.h keeps the rules).
#include "home/bath_room.h"
#include "home/bed_room.h"
#include "home/character.h"
#include "home/gesture_hint.h"
#include "home/home_manager.h"
#include "home/kitchen.h"
#include "home/living_room.h"
#include "platform/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/skeleton/skeleton_animation.h"
#include "scenes/home_rooms.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;
using Home::HintMove;

namespace {

// A hand over the room panel `panel`, drawn over the room's own buttons.
Home::GestureHint* AddHand(GameObject* panel, int room) {
    GameObject* o = MakeStretch("hint", panel)->gameObject();
    auto* hint = o->AddComponent<Home::GestureHint>();
    hint->room = room;
    Image* carry = MakeImage("carry", o, "", Anchor::Center, {0, 0}, {160, 160});
    carry->rectTransform()->pivot = {0.5f, 0.5f};
    carry->preserveAspect = true;
    carry->raycastTarget = false;
    carry->gameObject()->SetActive(false);
    hint->carry = carry;
    Image* hand = MakeImage("hand", o, "gym/hand.png", Anchor::Center, {0, 0}, {150, 192});
    hand->rectTransform()->pivot = {0.4f, 0.965f};  // the fingertip
    hand->raycastTarget = false;
    hand->gameObject()->SetActive(false);
    hint->hand = hand;
    return hint;
}

Vector2 Centre(const Image* image) {
    return image ? image->rectTransform()->WorldRect().center() : Vector2{};
}

// The tool or toy under the finger goes with the hand (a ghost of it; the real one stays).
void Carry(HintMove& m, const Image* image) {
    if (!image) return;
    m.carry = image->sprite;
    const Rect r = image->rectTransform()->WorldRect();
    m.carrySize = {r.width, r.height};
}

}  // namespace

void AddRoomHints(Home::HomeManager* home, Camera* cam) {
    Home::Character* pet = home->character;
    // A point on Quib's body (world units from his ground point) on the screen.
    auto onPet = [pet, cam](Vector2 local) {
        Vector3 at = pet && pet->sklAnm ? pet->sklAnm->transform().position() : Vector3{};
        return cam->WorldToScreenPoint({at.x + local.x, at.y + local.y, 0});
    };
    // The soap and the shower rub him from side to side.
    auto rub = [onPet](Vector2 from) {
        return std::vector<Vector2>{from, onPet({-0.7f, 1.0f}), onPet({0.7f, 1.3f}),
                                    onPet({-0.7f, 1.6f}), onPet({0.7f, 1.9f})};
    };

    if (Home::LivingRoom* living = home->livingRoom) {
        Home::GestureHint* hint = AddHand(living->gameObject(), 0);
        // The toy on the card: the ball is flung, the beluga (once unlocked) dragged onto him.
        hint->current = [living](int done) {
            const Home::LivingRoomView& v = living->view();
            if (!v.icon || !v.icon->gameObject()->activeInHierarchy()) return -1;
            const int step = living->_id == 0 ? 0 : 1;
            if (step == 1 && v.ads && v.ads->activeSelf()) return -1;
            return (done & (1 << step)) ? -1 : step;
        };
        hint->move = [living, onPet](int step) {
            HintMove m;
            const Vector2 from = Centre(living->view().icon);
            if (step == 0) {
                m.points = {from, from + Vector2{-330, 420}};
                m.speed = 1800;
            } else {
                m.points = {from, onPet({0, 1.5f})};
            }
            Carry(m, living->view().icon);
            return m;
        };
    }

    if (Home::Kitchen* kitchen = home->kitchen) {
        Home::GestureHint* hint = AddHand(kitchen->gameObject(), 1);
        hint->move = [kitchen, pet, cam](int) {
            HintMove m;
            const Home::KitchenView& v = kitchen->view();
            const bool draggable = kitchen->_item >= 0 && v.icon &&
                                   !(v.fog && v.fog->activeSelf()) && !(v.ads && v.ads->activeSelf());
            if (!draggable) {
                // Nothing to feed on this slot: browse on to the food.
                if (!kitchen->_existFood) return m;
                if (Transform* next = kitchen->transform().Find("card/ButtonNext"))
                    m.points = {Centre(next->gameObject()->GetComponent<Image>())};
                return m;
            }
            // The food shows a unit above the finger: the finger stops a unit under the mouth.
            Vector3 mouth = pet && pet->mouth ? pet->mouth->transform().position() : Vector3{};
            const Vector2 mouthAt = cam->WorldToScreenPoint(mouth);
            const Vector2 finger = cam->WorldToScreenPoint({mouth.x, mouth.y - 1, 0});
            m.points = {Centre(v.icon), finger};
            m.carry = v.icon->sprite;
            m.carryOffset = mouthAt - finger;
            return m;
        };
    }

    if (Home::BathRoom* bath = home->bathRoom) {
        Home::GestureHint* hint = AddHand(bath->gameObject(), 2);
        hint->move = [bath, rub](int step) {
            HintMove m;
            Image* tool = step == 0 ? bath->view().iconSoap : bath->view().iconBath;
            m.points = rub(Centre(tool));
            Carry(m, tool);
            return m;
        };
    }

    if (Home::BedRoom* bed = home->bedRoom) {
        Home::GestureHint* hint = AddHand(bed->gameObject(), 3);
        hint->move = [bed](int) {
            HintMove m;
            if (Image* light = bed->view().switchIcon) m.points = {Centre(light)};
            return m;
        };
    }
}

}  // namespace scenes
