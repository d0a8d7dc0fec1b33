// The interface language: English or Vietnamese, remembered under "KEY_LANGUAGE"
// (0 = not chosen, 1 = English, 2 = Vietnamese). On a first start it follows the device.
#pragma once

#include "foundation/callback.h"
#include "foundation/singleton.h"

namespace Do {

enum class Language { Eng = 0, Vie = 1 };

class LanguageManager : public SingletonLate<LanguageManager> {
  public:
    Do::Language Language() const { return _language; }
    // Called after the player switches the language.
    void SetOnChangeLanguage(Callback<> cb) { _onChangeLanguage = std::move(cb); }
    void SetLanguage_English();
    void SetLanguage_Vietnamese();

  protected:
    void Register() override;

  private:
    void Switch(Do::Language to, int stored, const char* name);
    Do::Language _language = Language::Eng;
    Callback<> _onChangeLanguage;
    const char* _english = "English";
    const char* _vietnamese = "Vietnamese";
};

}  // namespace Do
