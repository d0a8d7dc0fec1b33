// AttributionManager: starts the attribution service when the "Plugins" scene starts and
// writes what the service reports to the game's log. Its app token is the run setting
// "attribution.appToken" (12 lower-case letters and digits, issued for the app by the
// service); the token goes to the service and nowhere else: no log line, record, export or
// driver answer holds it.
#pragma once

#include <string>

#include "platform/routine.h"

namespace Plugins {

class AttributionManager : public platform::Behaviour {
  public:
    std::string appToken;  // read from the settings when created

    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace Plugins
