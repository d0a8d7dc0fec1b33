// An animation written as key lists: bone rotations, moves and scales relative to the setup
// pose, slot attachment and colour keys, and named events. Bone keys ease in and out unless
// a key names another curve ("linear", "easeIn", "easeOut", "backOut", "backIn", "stepped").
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quibrig {

using Json = nlohmann::ordered_json;

constexpr const char* kEase = "easeInOut";
constexpr const char* kLinear = "linear";
constexpr const char* kIn = "easeIn";
constexpr const char* kOut = "easeOut";
constexpr const char* kBack = "backOut";

// A rotation key: time (s), angle (degrees, counter-clockwise), curve to the next key.
struct R {
    double t, a;
    const char* curve = kEase;
};
// A move or scale key: time, x, y, curve.
struct V {
    double t, x, y;
    const char* curve = kEase;
};
// An attachment key: time and attachment name (empty clears the slot).
struct A {
    double t;
    std::string name;
};
// A colour key: time, "#RRGGBBAA", curve.
struct C {
    double t;
    std::string color;
    const char* curve = kLinear;
};

class Anim {
  public:
    explicit Anim(double duration) : duration(duration) {}
    double duration;

    Anim& Rot(const std::string& bone, std::vector<R> keys);
    Anim& Move(const std::string& bone, std::vector<V> keys);
    Anim& Scale(const std::string& bone, std::vector<V> keys);
    Anim& Att(const std::string& slot, std::vector<A> keys);
    Anim& Color(const std::string& slot, std::vector<C> keys);
    Anim& Event(double t, const std::string& name, int intValue = 0);
    // Replaces every key of one timeline (used when one motion overrides another).
    Anim& ClearBone(const std::string& bone);

    // The animation as skeleton JSON, keeping only the bones and slots in `bones` / `slots`
    // and, for attachment keys, only names the slot's skin holds (`skin`: slot -> names).
    Json ToJson(const std::set<std::string>& bones, const std::set<std::string>& slots,
                const std::map<std::string, std::set<std::string>>& skin) const;
    // The events the animation fires, by name.
    std::set<std::string> EventNames() const;
    // The timelines this animation keys.
    const std::map<std::string, std::map<std::string, std::vector<V>>>& bones() const {
        return bones_;
    }

  private:
    // bone -> "rotate"/"translate"/"scale" -> keys (rotations keep their angle in x)
    std::map<std::string, std::map<std::string, std::vector<V>>> bones_;
    std::map<std::string, std::vector<A>> attachments_;
    std::map<std::string, std::vector<C>> colors_;
    struct Ev {
        double t;
        std::string name;
        int value;
    };
    std::vector<Ev> events_;
};

}  // namespace quibrig
