// Animations as key lists, and their skeleton JSON.
#include "tools/quibrig/anim.h"

#include <algorithm>
#include <cmath>

namespace quibrig {

namespace {

// A value rounded to three decimals, so files stay small and stable.
double Round3(double v) {
    double r = std::round(v * 1000) / 1000;
    // Rounding a tiny negative gives negative zero: -0.0004 becomes -0.4, then -0. The comparison
    // treats that as equal to 0, so plain 0 is returned and no "-0.0" reaches the JSON.
    return r == 0 ? 0 : r;
}

template <class K>
void SortByTime(std::vector<K>& keys) {
    // The sort must be stable: keys with the same time stay in the order they were added, across
    // calls too.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.t < b.t; });
}

}  // namespace

Anim& Anim::Rot(const std::string& bone, std::vector<R> keys) {
    // A second call for the same bone adds to its keys instead of replacing them; ClearBone first
    // gives a fresh start. The angle travels in x, with y left at 0, so that all three kinds share
    // one key type.
    auto& out = bones_[bone]["rotate"];
    for (const R& k : keys) out.push_back({k.t, k.a, 0, k.curve});
    SortByTime(out);
    return *this;
}

Anim& Anim::Move(const std::string& bone, std::vector<V> keys) {
    auto& out = bones_[bone]["translate"];
    out.insert(out.end(), keys.begin(), keys.end());
    SortByTime(out);
    return *this;
}

Anim& Anim::Scale(const std::string& bone, std::vector<V> keys) {
    auto& out = bones_[bone]["scale"];
    out.insert(out.end(), keys.begin(), keys.end());
    SortByTime(out);
    return *this;
}

// Names are not checked here; ToJson drops those the slot's skin lacks.
Anim& Anim::Att(const std::string& slot, std::vector<A> keys) {
    auto& out = attachments_[slot];
    out.insert(out.end(), keys.begin(), keys.end());
    SortByTime(out);
    return *this;
}

Anim& Anim::Color(const std::string& slot, std::vector<C> keys) {
    auto& out = colors_[slot];
    out.insert(out.end(), keys.begin(), keys.end());
    SortByTime(out);
    return *this;
}

Anim& Anim::Event(double t, const std::string& name, int intValue) {
    events_.push_back({t, name, intValue});
    std::stable_sort(events_.begin(), events_.end(), [](const Ev& a, const Ev& b) { return a.t < b.t; });
    return *this;
}

Anim& Anim::ClearBone(const std::string& bone) {
    // Rotate, translate and scale keys all go at once; a bone without keys is left as it is.
    bones_.erase(bone);
    return *this;
}

std::set<std::string> Anim::EventNames() const {
    std::set<std::string> names;
    for (const Ev& e : events_) names.insert(e.name);
    return names;
}

Json Anim::ToJson(const std::set<std::string>& bones, const std::set<std::string>& slots,
                  const std::map<std::string, std::set<std::string>>& skin) const {
    Json out = Json::object();
    Json jb = Json::object();
    for (const auto& [bone, timelines] : bones_) {
        if (!bones.count(bone)) continue;
        Json tl = Json::object();
        for (const auto& [kind, keys] : timelines) {
            Json list = Json::array();
            for (const V& k : keys) {
                Json key = {{"time", Round3(k.t)}};
                if (kind == "rotate") {
                    key["angle"] = Round3(k.x);
                } else {
                    key["x"] = Round3(k.x);
                    key["y"] = Round3(k.y);
                }
                // Wrapping in a string compares the text, not the pointers. Only linear is left
                // out, so default bone keys do write "easeInOut".
                if (std::string(k.curve) != kLinear) key["curve"] = k.curve;
                list.push_back(key);
            }
            tl[kind] = list;
        }
        jb[bone] = tl;
    }
    out["bones"] = jb;
    Json js = Json::object();
    for (const auto& [slot, keys] : attachments_) {
        auto names = skin.find(slot);
        if (!slots.count(slot) || names == skin.end()) continue;
        Json list = Json::array();
        for (const A& k : keys) {
            // An empty name passes, since it clears the slot. With keys "blink" at 0.5 and "" at
            // 1.1, a skin without "blink" keeps just the null key at 1.1.
            if (!k.name.empty() && !names->second.count(k.name)) continue;
            list.push_back({{"time", Round3(k.t)},
                            {"name", k.name.empty() ? Json(nullptr) : Json(k.name)}});
        }
        // Indexing creates the slot's entry, so a slot whose keys were all dropped must not reach
        // it.
        if (!list.empty()) js[slot]["attachment"] = list;
    }
    for (const auto& [slot, keys] : colors_) {
        if (!slots.count(slot)) continue;
        Json list = Json::array();
        for (const C& k : keys) {
            Json key = {{"time", Round3(k.t)}, {"color", k.color}};
            if (std::string(k.curve) != kLinear) key["curve"] = k.curve;
            list.push_back(key);
        }
        // This joins the entry the attachment loop may already have made for the slot.
        js[slot]["color"] = list;
    }
    if (!js.empty()) out["slots"] = js;
    if (!events_.empty()) {
        Json ev = Json::array();
        for (const Ev& e : events_) {
            Json j = {{"time", Round3(e.t)}, {"name", e.name}};
            // A value of 0 is omitted, so it reads the same as an event given no value.
            if (e.value) j["int"] = e.value;
            ev.push_back(j);
        }
        out["events"] = ev;
    }
    out["duration"] = Round3(duration);
    return out;
}

}  // namespace quibrig
