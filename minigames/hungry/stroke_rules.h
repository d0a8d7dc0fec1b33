// The rule of a stroke through the chickens, shared by the game and the build's level check:
// a stroke may start on any chicken; after that it joins a chicken only when it is not the
// one the stroke is at, is still to be joined, and is not the one joined just before (no
// straight step back). A closed level lists its first chicken twice among those to join, so
// the stroke may come back to it once at the end.
#pragma once

#include <algorithm>
#include <vector>

namespace Hungry {

// Whether a stroke at `at` (`none` before its first chicken), having joined `selects` in
// order, may join `next` while `exists` are still to be joined.
template <class T>
bool MayJoin(const T& at, const T& next, const std::vector<T>& selects,
             const std::vector<T>& exists, const T& none) {
    if (at == none) return true;
    if (next == at) return false;
    if (std::find(exists.begin(), exists.end(), next) == exists.end()) return false;
    if (selects.size() >= 2 && selects[selects.size() - 2] == next) return false;
    return true;
}

// Records that the stroke joined `next`: it is the stroke's chicken now, it ends `selects`,
// and one of its entries leaves `exists`.
template <class T>
void Join(T& at, const T& next, std::vector<T>& selects, std::vector<T>& exists) {
    at = next;
    selects.push_back(next);
    auto it = std::find(exists.begin(), exists.end(), next);
    if (it != exists.end()) exists.erase(it);
}

}  // namespace Hungry
