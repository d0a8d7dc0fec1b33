// What ad services hand to the game: errors, the ad shown, a rewarded placement, the data of
// a paid impression, a paid event's value. Plain values, copied freely.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A failure of an ad service: a load that found no ad, a show that could not happen.
struct AdError {
    int code = 0;
    std::string message;
    // "code 509: No ads to show" for log lines.
    std::string Describe() const { return "code " + std::to_string(code) + ": " + message; }
};

// The error codes the services use.
namespace AdErrorCode {
constexpr int kNoFill = 509;       // no ad to show for this request
constexpr int kNoNetwork = 520;    // the internet is not reachable
constexpr int kNotReady = 1036;    // a show asked for while nothing is loaded
constexpr int kShowFailed = 1037;  // the ad could not take the screen
constexpr int kNotStarted = 508;   // a request before the service finished starting
}  // namespace AdErrorCode

// The ad that an event is about, as the mediation service describes it.
struct AdInfo {
    std::string adNetwork;     // the network that filled the request
    std::string adUnit;        // "banner", "interstitial", "rewarded_video"
    std::string instanceName;  // the network's own name of the slot
    std::string creative;      // the creative shown (the local network's house ad id)
    // "adNetwork / adUnit / creative" for log lines.
    std::string Describe() const { return adNetwork + " / " + adUnit + " / " + creative; }
};

// Where a rewarded video was shown and what it pays.
struct Placement {
    std::string name;        // "DefaultRewardedVideo"
    std::string rewardName;  // "Virtual Item"
    int rewardAmount = 1;
    std::string Describe() const {
        return name + " (" + std::to_string(rewardAmount) + " " + rewardName + ")";
    }
};

// One paid impression of the mediation service (banner, interstitial, rewarded video).
struct ImpressionData {
    std::optional<double> revenue;  // US dollars; absent when the network does not say
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string placement;
};

// The value of a paid event of the mobile ads service (app-open and native ads).
struct AdValue {
    int64_t valueMicros = 0;  // the value in millionths of the currency unit
    std::string currencyCode = "USD";
};

}  // namespace platform
