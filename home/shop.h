// Shop: the shop panel of the house. One card per food: ordinary items for coins, one a
// tap; the three ad items for a rewarded video, one at a time. When coins run short it
// offers a coin panel: 100 coins for a video, or the mini-games.
#pragma once

#include <vector>

#include "home/room.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

namespace Home {

class Shop : public HousePart {
  public:
    // Coins a video pays in the coin panel.
    static constexpr int VideoCoins = 100;

    // One price text per food type (index = FoodType). The price text's parent holds the
    // video badge as its second child; the card (that parent's parent) holds the item
    // picture as its first child.
    std::vector<platform::Text*> priceTexts;
    platform::Text* coinText = nullptr;
    // The coin panel: a full-screen image whose first child is the dialog box.
    platform::GameObject* coinTab = nullptr;

    // Whether food type `id` is one of the three ad items.
    static bool IsAdItem(int id) { return id == 0 || id == 2 || id == 3; }

    // Reads the balance and shows it.
    void ShowCoin();
    // The world position of the coin panel.
    platform::Vector2 CoinPosition() const;

    void ButtonBuy(int id);
    void ButtonGetCoin();
    void ButtonPlayGame();
    void ButtonCloseGetCoin();

    void OnEnable() override {
        ShowCoin();
        ShowPrices();
    }
    // Keeps the coins shown in step with the wallet while the shop is open.
    void Update() override;

    // The wallet the shop shows and charges: there is only the one.
    int coin() const;
    // The colour and visibility of a card's price, and whether its badge shows.
    platform::Color PriceColour(int id) const;
    bool PriceShown(int id) const;
    bool BadgeShown(int id) const;

  private:
    void ShowPrices();
    void ShowCoinTab();
    // An ad item obtained: stock 1, the "1" shown, the badge hidden, its event.
    void GrantAdItem(int id);
    platform::GameObject* Badge(int id) const;
    platform::GameObject* Picture(int id) const;

    platform::Color _color{0, 0, 0, 1};
    int _shown = -1;  // the balance on show
};

}  // namespace Home
