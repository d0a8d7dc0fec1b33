// The pet's four needs: which need, and one need's running record.
#pragma once

#include <string>

namespace Manager {

// 100 is best for every need.
enum class StateType { Feeling = 0, Satiety = 1, Dirty = 2, Alertness = 3 };
constexpr int kStateCount = 4;

// The enumeration name ("Feeling", ...), used in saved keys.
const char* StateTypeName(StateType type);

struct State {
    StateType type = StateType::Feeling;
    std::string timeSave;  // tick string: when this need stood (or would have stood) at 100
    float time = 0;        // seconds to the next decay step; <= 0 means stopped
    float current = 0;     // the value, nominally 0..100 (no lower clamp)
    float reduce = 1;      // points one decay step (one minute) takes off; above 0
};

}  // namespace Manager
