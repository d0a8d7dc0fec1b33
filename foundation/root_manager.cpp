/*
 * Loads the test switches when the root object registers and applies the two that act at once,
 * logging and the starting coins.
 */
#include "foundation/root_manager.h"

#include "foundation/utils.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace Do {

void RootManager::LoadSwitches() {
    // The present value is passed as the default, so an unset key leaves the switch unchanged.
    isTestAD = platform::Settings::GetBool("root.isTestAD", isTestAD);
    isTestVideoReward = platform::Settings::GetBool("root.isTestVideoReward", isTestVideoReward);
    isTestCoin = platform::Settings::GetBool("root.isTestCoin", isTestCoin);
    isDisableLog = platform::Settings::GetBool("root.isDisableLog", isDisableLog);
    isMarketing = platform::Settings::GetBool("root.isMarketing", isMarketing);
}

void RootManager::Register() {
    Singleton::Register();
    LoadSwitches();
    platform::Log::SetEnabled(!isDisableLog);
    // Looks up Instance at each call, so it answers false once the root is gone.
    Utils::SetTestCoinSwitch([] { return Instance() && Instance()->isTestCoin; });
}

void RootManager::OnDestroy() {
    Singleton::OnDestroy();
}

}  // namespace Do
