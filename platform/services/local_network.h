// The local network: the ad, analytics, remote-configuration and attribution services as
// they run inside the game when no vendor library is installed. It behaves like the real
// ones: loads answer after a latency, fill or find no ad, shows can fail, ads are clicked
// and pay, and every answer comes on the main thread. Its ad screens (interstitial,
// rewarded video, app-open) and the banner are drawn over the game; the creatives are house
// ads for Quib's own games and rooms.
//
// Behaviour comes from the run settings and can be changed by the headless driver:
//   ads.latency                    seconds every load takes (0.5); ads.<format>.latency
//   ads.<format>.fill              "fill", "nofill", and per format:
//                                  interstitial/appopen "fail" (a show fails), appopen
//                                  "empty" (a load brings neither ad nor error), rewarded
//                                  "fail", "close" (the player skips before the reward),
//                                  "late" (the reward comes after the close)
//   ads.init_latency               seconds the services take to start (0.2)
//   ads.rewarded.seconds           length of a rewarded video (15)
//   ads.interstitial.seconds       seconds before an interstitial can be closed (5)
//   ads.rewarded.retry             seconds between attempts to load a video (5)
//   ads.banner.refresh             seconds between banner creatives (30)
//   ads.<format>.revenue           dollars an impression pays (banner, interstitial,
//                                  rewarded; negative: the impression says nothing)
//   ads.<format>.micros, .currency what a paid event pays (appopen, native)
//   remote.delay                   seconds a remote-configuration fetch takes (1)
//   remote.fetch                   "auto" (the file decides), "success", "failure", "pending"
// <format> is banner, interstitial, rewarded, appopen or native.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services/ad_types.h"

namespace platform::LocalNetwork {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };
// "banner", "interstitial", "rewarded", "appopen", "native".
const char* FormatName(AdFormat format);
bool ParseFormat(const std::string& name, AdFormat& out);

// How the network answers requests of a format.
enum class Fill { Fill, NoFill, Fail, Close, Late, Empty };
const char* FillName(Fill fill);
// The fill modes a format knows (see above).
bool Allows(AdFormat format, Fill fill);
// Sets the fill mode of `format` from a name; false (with `error`) for an unknown one.
bool SetFill(AdFormat format, const std::string& mode, std::string* error);
Fill FillOf(AdFormat format);
// Seconds a load of `format` takes.
double Latency(AdFormat format);
double InitLatency();
// Seconds a rewarded video runs; seconds before an interstitial's close button shows.
double VideoSeconds();
double InterstitialSeconds();
double RewardedRetrySeconds();
double BannerRefreshSeconds();
// What an impression of a mediation format pays in dollars; nothing when it does not say.
std::optional<double> Revenue(AdFormat format);
// What a paid event of an app-open or native ad pays.
AdValue PaidValue(AdFormat format);
// The driver's "revenue": {"interstitial":0.002, "banner":null, "appopen":{"micros":1500,
// "currency":"EUR"}, ...}; false (with `error`) for a malformed entry (nothing is changed).
bool SetRevenue(const nlohmann::json& spec, std::string* error);

// --- remote configuration
enum class FetchMode { Auto, Success, Failure, Pending };
bool SetFetchMode(const std::string& mode, std::string* error);
FetchMode FetchModeOf();
double FetchDelay();
// The file fetched values come from (--remote-config); empty: <data dir>/remote_config.json.
void SetRemoteConfigFile(const std::string& path);
std::string RemoteConfigFile();
// Values the driver puts on the server; they win over the file's. `values` is an object.
bool SetRemoteValues(const nlohmann::json& values, std::string* error);
const nlohmann::json& RemoteValues();

// --- what the player sees
// The full-screen ad on the screen: "rewarded", "interstitial", "appopen", or "" for none.
std::string FullScreenShowing();
// Whether a native ad is on the screen (a registered widget of a loaded ad is visible).
bool NativeShowing();
// Whether the banner is on the screen.
bool BannerShown();
// The banner's height in canvas units while it shows, else 0.
float BannerHeight();
// The driver's "ad": acts on the screen that shows: "close" closes the full-screen ad,
// "reward" plays a rewarded video to its end, "click" clicks the full-screen ad, else a
// visible native ad, else the banner. False with `error` when there is nothing to act on.
bool Act(const std::string& action, std::string* error);

// --- records
// The analytics events logged since the last call, oldest first: {"name":..,"params":{..}}.
nlohmann::json TakeEvents();
// The ad-revenue records sent to attribution since the last call.
nlohmann::json TakeRevenueRecords();

// Forgets the run: ads loaded or showing, pending answers, subscriptions of the old
// managers (a cold start). The behaviour settings stay: they are the world outside.
void ResetRun();
// Also forgets the driver's behaviour changes (tests).
void ResetAll();

}  // namespace platform::LocalNetwork
