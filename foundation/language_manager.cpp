/*
 * Picks Vietnamese or English at registration, from the stored choice or else from the system
 * language, and passes it to Strings. Later switches store the choice, apply it and then notify
 * the listener.
 */
#include "foundation/language_manager.h"

#include "foundation/my_pref.h"
#include "foundation/strings.h"
#include "platform/log.h"
#include "platform/system.h"

namespace Do {

namespace {
constexpr const char* kKey = "KEY_LANGUAGE";
}

void LanguageManager::Register() {
    SingletonLate::Register();
    // Stored codes are 1 for English and 2 for Vietnamese; 0 is also the default for a missing
    // key. The first run saves what it detects, so later changes of the system language have no
    // effect.
    int stored = MyPref::GetInt(kKey, 0);
    if (stored == 2) {
        _language = Language::Vie;
    } else if (stored == 1) {
        _language = Language::Eng;
    } else if (stored == 0) {
        if (platform::System::Language() == _vietnamese) {
            MyPref::SetInt(kKey, 2);
            _language = Language::Vie;
        } else {
            MyPref::SetInt(kKey, 1);
            _language = Language::Eng;
        }
    } else {
        _language = Language::Eng;  // an unknown stored value: English, nothing logged
        Strings::SetLanguage(_language);
        return;
    }
    Strings::SetLanguage(_language);
    platform::Log::Info(std::string("Language Localize : ") +
                        (_language == Language::Vie ? _vietnamese : _english));
}

void LanguageManager::Switch(Do::Language to, int stored, const char* name) {
    // Choosing the current language again writes nothing and notifies nobody.
    if (_language == to) return;
    MyPref::SetInt(kKey, stored);
    platform::Log::Info(std::string("Language Localize : ") + name);
    _language = to;
    // Strings changes before the callback runs, so a listener that reloads its texts gets the new
    // language.
    Strings::SetLanguage(to);
    if (_onChangeLanguage) _onChangeLanguage();
}

void LanguageManager::SetLanguage_English() {
    Switch(Language::Eng, 1, _english);
}

void LanguageManager::SetLanguage_Vietnamese() {
    Switch(Language::Vie, 2, _vietnamese);
}

}  // namespace Do
