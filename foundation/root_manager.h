// The root object of the service scene and its test switches. Each switch is a run setting
// ("root.isTestAD" ... in the settings file or --set), off unless set.
#pragma once

#include <array>

#include "foundation/singleton.h"

namespace Do {

class RootManager : public Singleton<RootManager> {
  public:
    bool isTestAD = false;           // advertising test mode (no banner, interstitial or native ad)
    bool isTestVideoReward = false;  // rewarded videos count as watched without an advertisement
    bool isTestCoin = false;         // a fresh profile starts with 999999 coins
    bool isDisableLog = false;       // all logging off
    bool isMarketing = false;        // practices are free, practice energy does not drain

    // One test switch: its name (the setting is "root." + name), its field, what it does.
    struct TestSwitch {
        const char* name;
        bool RootManager::*field;
        const char* effect;
    };
    // The five switches (also what `quib --help` lists).
    static const std::array<TestSwitch, 5>& TestSwitches();
    // Reads the five switches from the run settings.
    void LoadSwitches();
    void OnDestroy() override;

  protected:
    void Register() override;
};

}  // namespace Do
