// The string table: every interface label of the game in English and Vietnamese, looked up
// by a key. Labels follow the language that LanguageManager chose; log lines stay English.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/language_manager.h"
#include "platform/routine.h"

namespace platform {
class Text;
}

namespace Do {

// One interface label in both languages.
struct Label {
    const char* eng;
    const char* vie;
};

namespace Strings {
// Adds a subsystem's own labels to the table (a scene's builder calls it before it builds
// the scene's interface). A key that is already there keeps its first text, with a warning.
void Add(std::initializer_list<std::pair<const char*, Label>> labels);
// The language labels are shown in (English until LanguageManager says otherwise).
Do::Language Current();
void SetLanguage(Do::Language language);
// Bumped at every language change, so labels can notice cheaply.
int Version();
// The label for `key` in the current language; an unknown key logs a warning once and
// shows the key itself.
std::string Get(const std::string& key);
std::string Get(const std::string& key, Do::Language language);
bool Has(const std::string& key);
// The label for `key` with each "{0}", "{1}", ... replaced by the value at that place
// ("Reps : {0}" with {"5"} shows "Reps : 5").
std::string Format(const std::string& key, std::initializer_list<std::string> values);
std::string Format(const std::string& key, Do::Language language,
                   std::initializer_list<std::string> values);
// Calls `fn(key, label)` for every label in the table, in key order.
void ForEach(const std::function<void(const std::string&, const Label&)>& fn);
}  // namespace Strings

// Keeps a Text showing the label `key` in the current language.
class LocalizedText : public platform::Behaviour {
  public:
    std::string key;
    platform::Text* text = nullptr;  // the Text on this object when null
    void Start() override { Refresh(); }
    void Update() override {
        if (shown_ != Strings::Version()) Refresh();
    }
    void Refresh();

  private:
    int shown_ = -1;
};

}  // namespace Do
