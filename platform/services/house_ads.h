// The local network's creatives: house ads for Quib's own mini-games and rooms, read from
// config/house_ads.json (pictures under art/ads/). Each request takes the next one in turn.
// A missing or malformed file logs one warning and leaves one built-in creative.
#pragma once

#include <string>
#include <vector>

namespace platform {

// One text of the ads in English and Vietnamese (empty: the English is shown).
struct AdWords {
    std::string en, vi;
    // The text in the language the ads speak now.
    const std::string& Now() const;
};

struct HouseAd {
    std::string id;       // "whack"
    AdWords headline;     // "Whack!"
    AdWords body;         // one or two sentences
    AdWords callToAction; // "Play now"
    AdWords banner;       // the short line the banner shows
    std::string feature;      // path under art/ of the main picture (1.91 : 1)
    std::string icon;         // path under art/ of the square icon
    std::string colour;       // "#RRGGBB": the creative's own colour (screen tint, button)
    double rating = 0;        // stars out of five
};

namespace HouseAds {
// The next creative (in turn, wrapping), with its texts in both languages.
const HouseAd& Next();
// How many creatives there are (at least one).
int Count();
// Forgets the loaded list (tests; the next call reads the file again).
void Reload();

// The language the ads speak: the game's interface language once the game sets it, the
// device's until then. Each change bumps LanguageVersion(), so a shown ad can follow it.
void SetLanguage(bool vietnamese);
bool Vietnamese();
int LanguageVersion();
// The ad screens' own words by key ("badge", "continue", "reward_earned", "watch_to_end"):
// a text with "{0}" takes a value (see Say).
const AdWords& ScreenWord(const std::string& key);
// `key`'s screen word in the current language, "{0}" replaced by `value`.
std::string Say(const std::string& key, const std::string& value = "");
// Every text the ads can show, both languages: each creative's and the screens' own words.
std::vector<AdWords> AllWords();
}  // namespace HouseAds

}  // namespace platform
