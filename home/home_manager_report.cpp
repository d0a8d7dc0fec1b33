// What the headless driver sees of the house: the controller's own fields, the panels
// shown, the pet's animation and routine, the slap count, the bars, the stats and the shop.
#include <nlohmann/json.hpp>

#include "foundation/pop_panel.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/rooms_report.h"
#include "home/shop.h"
#include "home/state_ui.h"
#include "home/stats.h"
#include "platform/headless/inspect.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "simulation/food_type.h"

namespace Home {

using nlohmann::json;
using namespace platform;

namespace {
// Four plain numbers in braces make a JSON array, in the order red, green, blue, alpha.
json Colour(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

void HomeManager::Awake() {
    // Only registers the report. The lambda runs when the inspector asks and reads the fields at
    // that moment; it holds this object until OnDestroy clears it.
    Inspect::SetController(this, [this] {
        json r;
        r["_roomType"] = _roomType;
        static const char* kRooms[] = {"Living", "Kitchen", "Bathroom", "Bedroom"};
        // The mask keeps the index within the four names: 3 stays 3, and 4 would wrap to 0.
        r["room"] = kRooms[_roomType & 3];
        json panels = json::object();
        const char* names[] = {"livingRoom", "kitchen", "bathRoom", "bedRoom"};
        // A room not set in the scene reports false, the same as a hidden one.
        for (int i = 0; i < 4; ++i)
            panels[names[i]] = RoomPanel(i) ? RoomPanel(i)->activeSelf() : false;
        // Pop-ups are asked through PopPanel, which opens and closes them, rather than by their
        // active flag.
        panels["shop"] = shop && Do::PopPanel::IsShown(shop->gameObject());
        panels["listGame"] = Do::PopPanel::IsShown(listGame);
        panels["coinTab"] = shop && shop->coinTab && shop->coinTab->activeSelf();
        panels["bg"] = bg && bg->gameObject()->activeSelf();
        // Without a character these keys are left out altogether, not reported as false.
        if (character) {
            panels["revivalTimePopUp"] = Do::PopPanel::IsShown(character->revivalTimePopUp);
            panels["Character"] =
                character->sklAnm && character->sklAnm->gameObject()->activeSelf();
        }
        r["panels"] = panels;
        r["currentRoom"] = _currentRoom ? _currentRoom->name : "";
        if (character) {
            r["animation"] = character->animation();
            r["routine"] = character->routine();
            r["_tease"] = character->tease();
            r["_teaseTime"] = character->teaseTime();
            r["eyesWandering"] = character->eyesWandering();
            r["_dirtyIds"] = character->dirtyIds();
            r["revivalTimeText"] =
                character->revivalTimeText ? character->revivalTimeText->text() : "";
        }
        json bars = json::array(), colours = json::array();
        // A missing bar still adds an entry, 0 and a null colour, so positions in both arrays
        // match the room numbers.
        for (StateUI* s : stateUis) {
            bars.push_back(s ? s->fillAmount() : 0.f);
            colours.push_back(s && s->fill ? Colour(s->fill->color) : json());
        }
        r["bars"] = bars;
        r["barColours"] = colours;
        if (angry) {
            r["angry"] = {{"fill", angry->fillAmount()},
                          {"pulsing", angry->pulsing()},
                          {"colour", angry->fill ? Colour(angry->fill->color) : json()}};
        }
        if (stats) {
            json shown = json::array(), texts = json::array();
            // The text list sets the length, so shown and texts always have the same number of
            // entries.
            for (int i = 0; i < static_cast<int>(stats->valueTexts.size()); ++i) {
                shown.push_back(stats->Shown(i));
                texts.push_back(stats->valueTexts[i] ? stats->valueTexts[i]->text() : "");
            }
            r["stats"] = {{"shown", shown}, {"texts", texts}, {"_time", stats->time()}};
        }
        // Read from the marker's parent in the scene and not from _roomType, so it tells where
        // SwitchRoom really put it. Under stateUis[2] it gives 2; with no marker or no matching
        // bar it stays -1.
        int selected = -1;
        if (select)
            for (int i = 0; i < static_cast<int>(stateUis.size()); ++i)
                if (stateUis[i] && select->gameObject()->parent() == stateUis[i]->gameObject())
                    selected = i;
        r["select"] = selected;
        r["bg"] = bg ? bg->sprite.name : "";
        r["versionText"] = versionText ? versionText->text() : "";
        if (shop) {
            json prices = json::array();
            // Goes through all food types in order, so a price's position is its type number. A
            // price counts as red when its red channel is above 0.5.
            for (int i = 0; i < Manager::kFoodTypeCount; ++i) {
                Color c = shop->PriceColour(i);
                prices.push_back({{"name", std::string(Manager::kFoodTypeNames[i])},
                                  {"shown", shop->PriceShown(i)},
                                  {"red", c.r > 0.5f},
                                  {"badge", shop->BadgeShown(i)}});
            }
            r["shop"] = {{"_coin", shop->coin()},
                         {"coinText", shop->coinText ? shop->coinText->text() : ""},
                         {"prices", prices}};
        }
        // The rooms' own details are built separately from this controller's public state.
        r["rooms"] = RoomsReport(*this);
        r["loadData"] = _loaded;
        r["endLoading"] = _ended;
        return r;
    });
}

}  // namespace Home
