/*
 * Runs the shop panel: it shows the balance and prices, sells food and offers ways to earn coins.
 * The wallet and the stock live outside the shop, so each action reads them afresh, writes them,
 * and then redraws through ShowCoin and ShowPrices. Ordinary items are paid at once, while ad
 * items and the coin reward go through a video whose answer may come later, when the shop may be
 * gone. Update catches balance changes made elsewhere by comparing the wallet with the last
 * balance shown.
 */
#include "home/shop.h"

#include <string>

#include "foundation/pop_panel.h"
#include "foundation/text_effect_manager.h"
#include "foundation/utils.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/tween.h"
#include "services/monetization.h"
#include "simulation/food_type.h"
#include "simulation/game_manager.h"
#include "simulation/stock.h"

namespace Home {

using namespace platform;
using Manager::FoodType;

namespace {
// Takes the price from the running game's list when `id` is inside it, else from the default
// catalogue, which is built once on first need. An id outside both gives 0.
int Price(int id) {
    auto* gm = Manager::GameManager::Instance();
    if (gm && id >= 0 && id < static_cast<int>(gm->foods.size())) return gm->foods[id].Price;
    static const std::vector<Manager::Foods> catalogue = Manager::DefaultCatalogue();
    return id >= 0 && id < static_cast<int>(catalogue.size()) ? catalogue[id].Price : 0;
}
// The floating text's spot: an element's interface world position.
Vector2 Where(GameObject* obj) {
    // Falls through three choices: the element's own place, the world origin as the main camera
    // sees it, then a fixed point. Null is a valid argument and simply skips the first.
    if (obj)
        if (auto* rt = obj->GetComponent<RectTransform>()) return rt->WorldPosition();
    if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint({0, 0, 0});
    return {540, 960};
}
// Floats `text` at `at` on `fx`, if there is one; `color` for one over the shop's cream cards.
void FloatText(Do::TextEffectManager* fx, const std::string& text, Vector2 at,
               Color color = Color::White()) {
    if (fx) fx->PlayEffectText(text, at, 5 * Character::TextSizeUnit, nullptr, color);
}
}  // namespace

// Remembers the balance even when there is no coin text, because Update compares against it.
void Shop::ShowCoin() {
    _shown = Do::Utils::Coin();
    if (coinText) coinText->SetText(std::to_string(_shown));
}

int Shop::coin() const {
    return Do::Utils::Coin();
}

void Shop::Update() {
    // A change the shop did not make (a reward paid while it is open) shows at once.
    if (Do::Utils::Coin() == _shown) return;
    // Prices are redrawn too, since a new balance changes which items can be afforded.
    ShowCoin();
    ShowPrices();
}

Vector2 Shop::CoinPosition() const {
    if (coinTab)
        if (auto* rt = coinTab->GetComponent<RectTransform>()) return rt->WorldPosition();
    return {0, 0};
}

// Relies on the card's layout: the badge is the second child of the price text's parent.
// Reordering those children in the builder would make the shop toggle the wrong object.
GameObject* Shop::Badge(int id) const {
    if (id < 0 || id >= static_cast<int>(priceTexts.size()) || !priceTexts[id]) return nullptr;
    GameObject* tag = priceTexts[id]->gameObject()->parent();
    if (!tag || tag->children().size() < 2) return nullptr;
    return tag->children()[1].get();
}

GameObject* Shop::Picture(int id) const {
    if (id < 0 || id >= static_cast<int>(priceTexts.size()) || !priceTexts[id]) return nullptr;
    GameObject* tag = priceTexts[id]->gameObject()->parent();
    GameObject* card = tag ? tag->parent() : nullptr;
    if (!card || card->children().empty()) return nullptr;
    return card->children()[0].get();
}

void Shop::ShowPrices() {
    for (int i = 0; i < static_cast<int>(priceTexts.size()); ++i) {
        Text* t = priceTexts[i];
        if (!t) continue;
        if (!IsAdItem(i)) {
            // Only the red channel changes, so the text is red when coins fall short and black
            // otherwise. A balance equal to the price is enough: at a price of 30, 29 coins give
            // red and 30 give black.
            _color.r = Do::Utils::Coin() < Price(i) ? 1.f : 0.f;
            t->color = _color;
            continue;
        }
        // An ad item has no coin price; its card shows either the owned "1" or the video badge,
        // never both.
        const bool owned = Manager::ProfileStock().Count(static_cast<FoodType>(i)) > 0;
        t->gameObject()->SetActive(owned);
        if (owned) t->SetText("1");
        if (GameObject* badge = Badge(i)) badge->SetActive(!owned);
    }
}

Color Shop::PriceColour(int id) const {
    return id >= 0 && id < static_cast<int>(priceTexts.size()) && priceTexts[id]
               ? priceTexts[id]->color
               : Color();
}
bool Shop::PriceShown(int id) const {
    return id >= 0 && id < static_cast<int>(priceTexts.size()) && priceTexts[id] &&
           priceTexts[id]->gameObject()->activeSelf();
}
bool Shop::BadgeShown(int id) const {
    GameObject* b = Badge(id);
    return b && b->activeSelf();
}

// Coin items and ad items part ways here. A coin item is charged and given within this call; an ad
// item is refused while one is in stock, which keeps it to one at a time.
void Shop::ButtonBuy(int id) {
    if (id < 0 || id >= Manager::kFoodTypeCount) return;
    const auto type = static_cast<FoodType>(id);
    if (!IsAdItem(id)) {
        const int price = Price(id);
        // The wallet as it is now, whoever changed it last.
        const int coins = Do::Utils::Coin();
        if (coins < price) {
            ShowCoinTab();
            return;
        }
        FloatText(FloatingTexts(), "+1", Where(Picture(id)), Color(1.f, 0.478f, 0.349f, 1.f));  // coral
        // With 100 coins and a price of 30 the wallet becomes 70. ShowCoin follows at once, so
        // Update sees no difference, and ShowPrices comes last because the smaller balance may
        // turn other cards red.
        Do::Utils::SetCoin(coins - price);
        ShowCoin();
        Manager::ProfileStock().Give(type);
        ShowPrices();
        // Only these four items log a purchase; for the rest the name stays null and no event is
        // sent.
        const char* name = id == 1    ? "Angry"
                           : id == 15 ? "Sleep_Potion"
                           : id == 16 ? "Poison"
                           : id == 17 ? "Revive"
                                      : nullptr;
        if (name) ads().LogEventWithString(Plugins::EventName("Buy_", name));
        return;
    }
    if (Manager::ProfileStock().Count(type) > 0) return;
    // Without ads the item is given straight away, as there is no video to wait for.
    if (!ads().HasAds()) {
        GrantAdItem(id);
        return;
    }
    // The callback holds only a weak token of the shop's life. It must test the token before
    // touching `this`, since the shop may be destroyed before the video answers.
    ads().ShowVideoReward([this, id, life = std::weak_ptr<void>(LifeToken())](bool ok) {
        if (ok && !life.expired()) GrantAdItem(id);
    });
}

// Updates just the one card, giving the same picture ShowPrices would. Callers pass only ad item
// ids, so the last name in the chain stands for id 3.
void Shop::GrantAdItem(int id) {
    Manager::ProfileStock().Grant(static_cast<FoodType>(id));
    if (Text* t = priceTexts.size() > static_cast<size_t>(id) ? priceTexts[id] : nullptr) {
        t->SetText("1");
        t->gameObject()->SetActive(true);
    }
    if (GameObject* badge = Badge(id)) badge->SetActive(false);
    const char* name = id == 0 ? "GrimaceShake" : id == 2 ? "Fat_Burner" : "Fat_Potion";
    ads().LogEventWithString(Plugins::EventName("Ad_Reward_", name));
}

void Shop::ShowCoinTab() {
    if (!coinTab) return;
    auto* dim = coinTab->GetComponent<Image>();
    GameObject* box = coinTab->children().empty() ? nullptr : coinTab->children()[0].get();
    // The starting look, clear and shrunk to nothing, is set before the panel is activated, so it
    // does not appear at full size first. The backdrop then fades to 0.6 while the box grows,
    // overshooting slightly.
    if (dim) dim->color = Color(0, 0, 0, 0);
    if (box) box->transform().localScale = {0, 0, 1};
    coinTab->SetActive(true);
    if (dim)
        Tweens::To([dim] { return dim->color.a; }, [dim](float a) { dim->color.a = a; }, 0.6f, 0.3f)
            .SetTarget(*dim);
    if (box) Tweens::Scale(box->transform(), 1.f, 0.3f).SetEase(Ease::OutBack);
}

// Both paths share one grant: 250 coins become 350 and the panel closes. The floating text and the
// event belong to the video path only. A video that does not succeed changes nothing, so the panel
// stays open.
void Shop::ButtonGetCoin() {
    auto grant = [this](bool withEffects) {
        if (coinTab) coinTab->SetActive(false);
        Do::Utils::SetCoin(Do::Utils::Coin() + VideoCoins);
        ShowCoin();
        ShowPrices();
        if (!withEffects) return;
        FloatText(FloatingTexts(), "+" + std::to_string(VideoCoins), Where(nullptr));
        ads().LogEventWithString(Plugins::EventName("Ad_Reward_", "Coin"));
    };
    if (!ads().HasAds()) {
        grant(false);
        return;
    }
    ads().ShowVideoReward([grant, life = std::weak_ptr<void>(LifeToken())](bool ok) {
        if (ok && !life.expired()) grant(true);
    });
}

// Closes the coin panel and the shop in any case; the rest needs the house and is skipped without
// one.
void Shop::ButtonPlayGame() {
    if (coinTab) coinTab->SetActive(false);
    Do::PopPanel::Close(gameObject());
    if (HomeManager* home = Owner()) {
        // The house comes back first: an angry pet refuses the list and must be seen doing it.
        if (home->_currentRoom) home->_currentRoom->SetActive(true);
        if (home->view().bg) home->view().bg->gameObject()->SetActive(true);
        if (home->character) home->character->SetNative(true);
        home->ButtonPlay();
    }
}

// Closing the offer without taking it may bring an interstitial; no callback is passed, so nothing
// here waits for it.
void Shop::ButtonCloseGetCoin() {
    if (coinTab) coinTab->SetActive(false);
    if (ads().HasAds()) ads().ShowInterstitial(true, nullptr);
}

}  // namespace Home
