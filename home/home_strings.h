// The house's own interface labels, added to the string table once.
#pragma once

namespace Home {
// Adds the labels (later calls do nothing).
void AddStrings();
}  // namespace Home
