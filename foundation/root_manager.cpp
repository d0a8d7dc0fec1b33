/*
 * Fills the root object's test switches from the run settings as it registers, then passes their
 * effect on to logging and Utils. Register runs the base step first, then the load, and applies
 * the switches last, since the log setting reads a loaded field.
 */
#include "foundation/root_manager.h"

#include "foundation/utils.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace Do {

const std::array<RootManager::TestSwitch, 5>& RootManager::TestSwitches() {
    static const std::array<TestSwitch, 5> switches = {{
        {"isTestAD", &RootManager::isTestAD,
         "advertising test mode: no banner, interstitial or native ad"},
        {"isTestVideoReward", &RootManager::isTestVideoReward,
         "rewarded videos count as watched without an ad"},
        {"isTestCoin", &RootManager::isTestCoin, "a fresh profile starts with 999999 coins"},
        {"isDisableLog", &RootManager::isDisableLog, "all logging off"},
        {"isMarketing", &RootManager::isMarketing,
         "practices are free and the practice energy does not drain"},
    }};
    return switches;
}

void RootManager::LoadSwitches() {
    for (const TestSwitch& s : TestSwitches())
        this->*s.field = platform::Settings::GetBool(std::string("root.") + s.name, this->*s.field);
}

void RootManager::Register() {
    Singleton::Register();
    LoadSwitches();
    platform::Log::SetEnabled(!isDisableLog);
    // Looks the instance up at each call instead of capturing this object, so after teardown the
    // switch reads false.
    Utils::SetTestCoinSwitch([] { return Instance() && Instance()->isTestCoin; });
}

void RootManager::OnDestroy() {
    Singleton::OnDestroy();
}

}  // namespace Do
