// What the house shows of itself (the driver's `state.controller`): the controller's own
// fields, the panels shown, the pet's animation and routine, the slap count, the bars, the
// stats, the shop and the rooms.
#include "foundation/pop_panel.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/rooms_report.h"
#include "home/shop.h"
#include "home/state_ui.h"
#include "home/stats.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "simulation/food_type.h"

namespace Home {

using namespace platform;

namespace {
// A colour as a list of its red, green, blue and alpha, or none.
void Colour(Reporter& out, const char* name, const Image* fill) {
    if (!fill) {
        out.Set(name, nullptr);
        return;
    }
    const Color& c = fill->color;
    out.List(name).Add(c.r).Add(c.g).Add(c.b).Add(c.a);
}
}  // namespace

// Only reads the house, and copes with widgets that are not set: a missing one is left out, or
// reported as false, zero or empty text.
void HomeManager::Describe(Reporter& r) const {
    r.Set("_roomType", _roomType);
    static const char* kRooms[] = {"Living", "Kitchen", "Bathroom", "Bedroom"};
    // The mask keeps the index within the four names whatever the public field holds: 5 & 3 gives
    // 1, Kitchen.
    r.Set("room", kRooms[_roomType & 3]);
    Reporter& panels = r.Part("panels");
    const char* names[] = {"livingRoom", "kitchen", "bathRoom", "bedRoom"};
    for (int i = 0; i < 4; ++i)
        panels.Set(names[i], RoomPanel(i) ? RoomPanel(i)->activeSelf() : false);
    // The shop and the game list are opened through PopPanel, so it is asked whether they are
    // shown; the room panels above are switched directly and their own active flag is enough.
    panels.Set("shop", shop && Do::PopPanel::IsShown(shop->gameObject()));
    panels.Set("listGame", Do::PopPanel::IsShown(view_.listGame));
    panels.Set("coinTab", shop && shop->coinTab && shop->coinTab->activeSelf());
    panels.Set("bg", view_.bg && view_.bg->gameObject()->activeSelf());
    if (character) {
        panels.Set("revivalTimePopUp", Do::PopPanel::IsShown(character->revivalTimePopUp));
        panels.Set("Character", character->sklAnm && character->sklAnm->gameObject()->activeSelf());
    }
    // During a room switch this still names the old panel while _roomType already holds the new
    // room; the two agree again after ShowRoom.
    r.Set("currentRoom", _currentRoom ? _currentRoom->name : "");
    if (character) {
        r.Set("animation", character->animation());
        r.Set("routine", character->routine());
        r.Set("_tease", character->tease());
        r.Set("_teaseTime", character->teaseTime());
        r.Set("eyesWandering", character->eyesWandering());
        r.Set("_dirtyIds", character->dirtyIds());
        r.Set("revivalTimeText",
              character->revivalTimeText ? character->revivalTimeText->text() : "");
    }
    // Both lists are filled in one loop, so entry i of each belongs to the same need. A missing
    // bar adds 0 to keep the places aligned.
    Reporter& bars = r.List("bars");
    Reporter& colours = r.List("barColours");
    for (StateUI* s : view_.stateUis) {
        bars.Add(s ? s->fillAmount() : 0.f);
        Colour(colours, "", s ? s->fill : nullptr);
    }
    if (view_.angry) {
        Reporter& a = r.Part("angry");
        a.Set("fill", view_.angry->fillAmount()).Set("pulsing", view_.angry->pulsing());
        Colour(a, "colour", view_.angry->fill);
    }
    if (view_.stats) {
        Reporter& part = r.Part("stats");
        Reporter& shown = part.List("shown");
        Reporter& texts = part.List("texts");
        // Visibility and text are likewise paired by index, with empty text for a missing widget.
        for (int i = 0; i < static_cast<int>(view_.stats->valueTexts.size()); ++i) {
            shown.Add(view_.stats->Shown(i));
            texts.Add(view_.stats->valueTexts[i] ? view_.stats->valueTexts[i]->text() : "");
        }
        part.Set("_time", view_.stats->time());
    }
    // The selection is not stored anywhere; it is found from the bar that SwitchRoom put the
    // marker under. It stays -1 when the marker is missing or lies under none of the bars.
    int selected = -1;
    if (view_.select)
        for (int i = 0; i < static_cast<int>(view_.stateUis.size()); ++i)
            if (view_.stateUis[i] &&
                view_.select->gameObject()->parent() == view_.stateUis[i]->gameObject())
                selected = i;
    r.Set("select", selected);
    r.Set("bg", view_.bg ? view_.bg->sprite.name : "");
    r.Set("versionText", view_.versionText ? view_.versionText->text() : "");
    if (shop) {
        Reporter& part = r.Part("shop");
        part.Set("_coin", shop->coin())
            .Set("coinText", shop->coinText ? shop->coinText->text() : "");
        Reporter& prices = part.List("prices");
        for (int i = 0; i < Manager::kFoodTypeCount; ++i) {
            // The colour is reduced to a flag: red is true when the red channel is above 0.5, so
            // exactly 0.5 gives false, and the other channels are not looked at.
            Color c = shop->PriceColour(i);
            prices.Part()
                .Set("name", std::string(Manager::kFoodTypeNames[i]))
                .Set("shown", shop->PriceShown(i))
                .Set("red", c.r > 0.5f)
                .Set("badge", shop->BadgeShown(i));
        }
    }
    DescribeRooms(*this, r.Part("rooms"));
    // The first flag true with the second false means the widgets are wired but the banner step
    // has not finished.
    r.Set("loadData", _loaded);
    r.Set("endLoading", _ended);
}

}  // namespace Home
