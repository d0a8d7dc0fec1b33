// The root object of the service scene and its test switches. Each switch is a run setting
// ("root.isTestAD" ... in the settings file or --set), off unless set.
#pragma once

#include "foundation/singleton.h"

namespace Do {

class RootManager : public Singleton<RootManager> {
  public:
    bool isTestAD = false;           // advertising test mode (no banner, interstitial or native ad)
    bool isTestVideoReward = false;  // rewarded videos count as watched without an advertisement
    bool isTestCoin = false;         // a fresh profile starts with 999999 coins
    bool isDisableLog = false;       // all logging off
    bool isMarketing = false;        // practices are free, practice energy does not drain

    // Reads the five switches from the run settings.
    void LoadSwitches();
    void OnDestroy() override;

  protected:
    void Register() override;
};

}  // namespace Do
