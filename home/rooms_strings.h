// The rooms' own labels (English and Vietnamese), and a helper that points a label at a key.
#pragma once

#include <string>

namespace platform {
class Text;
}

namespace Home {

// Adds the rooms' labels to the string table (once).
void AddRoomStrings();
// Shows the label `key` on `text` now and after every change of language.
void SetLabel(platform::Text* text, const std::string& key);
// Shows a count on `text`; the pill it sits on (its parent) shows only while it holds one.
void SetCount(platform::Text* text, const std::string& value);

}  // namespace Home
