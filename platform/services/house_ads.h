// The local network's creatives: house ads for Quib's own mini-games and rooms, read from
// config/house_ads.json (pictures under art/ads/). Each request takes the next one in turn.
// A missing or malformed file logs one warning and leaves one built-in creative.
#pragma once

#include <string>

namespace platform {

struct HouseAd {
    std::string id;           // "whack"
    std::string headline;     // "Whack!"
    std::string body;         // one or two sentences
    std::string callToAction; // "Play now"
    std::string banner;       // the short line the banner shows
    std::string feature;      // path under art/ of the main picture (1.91 : 1)
    std::string icon;         // path under art/ of the square icon
    std::string colour;       // "#RRGGBB": the creative's own colour (screen tint, button)
    double rating = 0;        // stars out of five
};

namespace HouseAds {
// The next creative (in turn, wrapping), in the system language where the file has it.
const HouseAd& Next();
// How many creatives there are (at least one).
int Count();
// Forgets the loaded list (tests; the next call reads the file again).
void Reload();
}  // namespace HouseAds

}  // namespace platform
