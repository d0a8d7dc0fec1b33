/*
 * Loads the list of house ads from a JSON file on first use and hands them out in turn. Next and
 * Count both call Load when nothing is loaded, and Load leaves at least one entry, so the list can
 * be indexed and divided by its size. Reload only clears the flag; the old list stays until the
 * next call replaces it.
 */
#include "platform/services/house_ads.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace platform {
namespace {
using nlohmann::json;

constexpr const char* kFile = "config/house_ads.json";

std::vector<HouseAd> g_ads;
size_t g_next = 0;
bool g_loaded = false;

// The one creative the network falls back on: the game itself.
HouseAd BuiltIn() {
    HouseAd ad;
    ad.id = "quib";
    ad.headline = "Quib";
    ad.body = "Look after Quib, a cat with a lot to say.";
    ad.callToAction = "Play";
    ad.banner = "Quib: a cat with a lot to say";
    ad.feature = "loading/backdrop.png";
    ad.icon = "loading/logo.png";
    ad.colour = "#FF7A59";
    ad.rating = 4.5;
    return ad;
}

// A text field in the system language: {"en": ..., "vi": ...} or a plain text.
std::string Localised(const json& v, const std::string& lang) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object()) {
        // The key is checked first because indexing a const object with a missing key is
        // undefined. A text with only "en" therefore serves "vi" as well, and one with neither
        // gives "".
        if (v.contains(lang) && v[lang].is_string()) return v[lang].get<std::string>();
        if (v.contains("en") && v["en"].is_string()) return v["en"].get<std::string>();
    }
    return "";
}

void Load() {
    // Set before reading, so a missing file is not tried again, nor its warning repeated, on each
    // call.
    g_loaded = true;
    g_ads.clear();
    g_next = 0;
    std::string text;
    json doc;
    if (Resources::Exists(kFile) && Resources::LoadText(kFile, &text))
        doc = json::parse(text, nullptr, false);
    // The language is fixed at load time; a later change shows only after Reload.
    const std::string lang = System::Language() == "Vietnamese" ? "vi" : "en";
    if (doc.is_object() && doc.contains("ads") && doc["ads"].is_array()) {
        for (const json& a : doc["ads"]) {
            if (!a.is_object()) continue;
            HouseAd ad;
            ad.id = a.value("id", "");
            ad.headline = Localised(a.value("headline", json()), lang);
            ad.body = Localised(a.value("body", json()), lang);
            ad.callToAction = Localised(a.value("callToAction", json()), lang);
            ad.banner = Localised(a.value("banner", json()), lang);
            ad.feature = a.value("feature", "");
            ad.icon = a.value("icon", "");
            ad.colour = a.value("colour", "#FF7A59");
            if (a.contains("rating") && a["rating"].is_number()) ad.rating = a["rating"];
            // These four fields are required. The body and call to action may stay empty, and an
            // empty banner line takes the headline.
            if (ad.id.empty() || ad.headline.empty() || ad.feature.empty() || ad.icon.empty())
                continue;
            if (ad.banner.empty()) ad.banner = ad.headline;
            g_ads.push_back(ad);
        }
    }
    if (g_ads.empty()) {
        Log::Warning(std::string("Local ads: ") + kFile +
                     " is missing or holds no usable creative; showing the built-in one");
        g_ads.push_back(BuiltIn());
    }
}
}  // namespace

const HouseAd& HouseAds::Next() {
    if (!g_loaded) Load();
    // The reference points into g_ads, so it must not be kept across a Reload and the load that
    // follows. With three ads the index runs 0, 1, 2, 0.
    const HouseAd& ad = g_ads[g_next % g_ads.size()];
    g_next = (g_next + 1) % g_ads.size();
    return ad;
}

int HouseAds::Count() {
    if (!g_loaded) Load();
    return static_cast<int>(g_ads.size());
}

void HouseAds::Reload() {
    g_loaded = false;
}

}  // namespace platform
