/*
 * Decides how the simulated services behave and passes the driver's commands on to them. The
 * driver's changes sit in one shared set of overrides; a lookup tries these first, then the run
 * settings, then a built-in default. Values are worked out again on each call, so a change counts
 * from the next question on. The setters check their input before they store it and explain a
 * refusal through `error`, which must point to a string because it is written without a null
 * check. What shows on the screen and what was recorded is asked of the service objects
 * themselves.
 */
#include "platform/services/local_network.h"

#include <cmath>
#include <map>

#include "platform/services/local_parts.h"
#include "platform/services/service_queue.h"
#include "platform/services/studio_link.h"
#include "platform/settings.h"
#include "platform/system.h"

namespace platform::LocalNetwork {
namespace {
using nlohmann::json;

// Must equal the number of AdFormat enumerators: Index() turns a format straight into a position
// in arrays of this size.
constexpr int kFormats = 5;

// What the driver changed; the rest comes from the settings.
struct Overrides {
    std::optional<Fill> fill[kFormats];
    // Tells "the driver said null" apart from "the driver said nothing"; an empty `revenue` entry
    // alone could mean either.
    bool revenueSet[kFormats] = {};
    std::optional<double> revenue[kFormats];
    std::optional<AdValue> paid[kFormats];
    std::optional<FetchMode> fetch;
    json remote = json::object();
};
Overrides g_over;
// Kept outside Overrides, so ResetAll leaves the chosen file in place.
std::string g_remoteFile;

int Index(AdFormat f) {
    return static_cast<int>(f);
}

// A duration setting in seconds, never negative or NaN.
double Seconds(const std::string& key, double fallback) {
    const double s = Settings::GetDouble(key, fallback);
    // Infinity is replaced by the fallback too. Zero is accepted, so callers that need a pause set
    // their own floor.
    return std::isfinite(s) && s >= 0 ? s : fallback;
}

bool ParseFill(const std::string& name, Fill& out) {
    static const std::map<std::string, Fill> names = {
        {"fill", Fill::Fill},   {"nofill", Fill::NoFill}, {"fail", Fill::Fail},
        {"close", Fill::Close}, {"late", Fill::Late},     {"empty", Fill::Empty}};
    auto it = names.find(name);
    // `out` is left untouched for an unknown name.
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Builds the list for SetFill's error text from Allows(), so the message follows the rule: an
// app-open ad gives "fill", "nofill", "fail", "empty", each in quotes.
std::string AllowedNames(AdFormat format) {
    std::string s;
    for (Fill f : {Fill::Fill, Fill::NoFill, Fill::Fail, Fill::Close, Fill::Late, Fill::Empty})
        if (Allows(format, f)) s += std::string(s.empty() ? "\"" : ", \"") + FillName(f) + "\"";
    return s;
}

// One revenue entry of the driver's "revenue" object into the overrides (or `error`).
bool ReadRevenue(AdFormat format, const json& v, Overrides& to, std::string* error) {
    const int i = Index(format);
    const std::string name = FormatName(format);
    // These two formats report a paid event with a currency, the others a plain dollar amount, so
    // the accepted JSON differs.
    if (format == AdFormat::AppOpen || format == AdFormat::Native) {
        // The order matters: the value must be known to be an object holding a whole number before
        // it is read as one. The currency may be left out but must be text if given, or value()
        // below would throw.
        if (!v.is_object() || !v.contains("micros") || !v["micros"].is_number_integer() ||
            v["micros"].get<long long>() < 0 ||
            (v.contains("currency") && !v["currency"].is_string())) {
            *error = "revenue of " + name +
                     " must be {\"micros\": whole number >= 0, \"currency\": \"XXX\"}";
            return false;
        }
        // {"micros": 1500} becomes 1500 micros in USD.
        to.paid[i] = AdValue{v["micros"].get<long long>(), v.value("currency", "USD")};
        return true;
    }
    // Null is an answer of its own: the entry is marked as set but holds no amount, so Revenue()
    // returns nothing instead of going on to the setting.
    if (v.is_null()) {
        to.revenueSet[i] = true;
        to.revenue[i].reset();
        return true;
    }
    // Written as !(x >= 0) so that NaN is refused as well; the type test comes first because
    // get<double>() throws on text.
    if (!v.is_number() || !(v.get<double>() >= 0) || !std::isfinite(v.get<double>())) {
        *error = "revenue of " + name + " must be a number of dollars >= 0, or null";
        return false;
    }
    to.revenueSet[i] = true;
    to.revenue[i] = v.get<double>();
    return true;
}
}  // namespace

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "appopen";
        case AdFormat::Native: return "native";
    }
    return "?";
}

bool ParseFormat(const std::string& name, AdFormat& out) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::AppOpen, AdFormat::Native})
        if (name == FormatName(f)) {
            out = f;
            return true;
        }
    return false;
}

const char* FillName(Fill fill) {
    switch (fill) {
        case Fill::Fill: return "fill";
        case Fill::NoFill: return "nofill";
        case Fill::Fail: return "fail";
        case Fill::Close: return "close";
        case Fill::Late: return "late";
        case Fill::Empty: return "empty";
    }
    return "?";
}

// Every format can fill or find no ad. The other modes depend on the format, and banner and native
// ads have none of them.
bool Allows(AdFormat format, Fill fill) {
    if (fill == Fill::Fill || fill == Fill::NoFill) return true;
    switch (format) {
        case AdFormat::Interstitial: return fill == Fill::Fail;
        case AdFormat::AppOpen: return fill == Fill::Fail || fill == Fill::Empty;
        case AdFormat::Rewarded: return fill == Fill::Fail || fill == Fill::Close || fill == Fill::Late;
        default: return false;
    }
}

bool SetFill(AdFormat format, const std::string& mode, std::string* error) {
    Fill fill;
    if (!ParseFill(mode, fill) || !Allows(format, fill)) {
        *error = std::string("\"") + FormatName(format) + "\" must be " + AllowedNames(format);
        return false;
    }
    g_over.fill[Index(format)] = fill;
    // The override is stored first, so a load started from here on finds the new mode through
    // FillOf().
    if (format == AdFormat::Rewarded) Local::Mediation().RewardedFillChanged();
    return true;
}

// A setting that is misspelt or does not suit the format counts as "fill": ads.banner.fill =
// "late" parses, but Allows() turns it down for a banner.
Fill FillOf(AdFormat format) {
    if (auto& f = g_over.fill[Index(format)]) return *f;
    const std::string key = std::string("ads.") + FormatName(format) + ".fill";
    const std::string text = Settings::GetString(key, "fill");
    Fill fill;
    if (ParseFill(text, fill) && Allows(format, fill)) return fill;
    return Fill::Fill;
}

// The general latency serves as the fallback for the format's own. With ads.latency 0.8 and
// ads.banner.latency -1, a banner load takes 0.8 seconds.
double Latency(AdFormat format) {
    const double all = Seconds("ads.latency", 0.5);
    return Seconds(std::string("ads.") + FormatName(format) + ".latency", all);
}

double InitLatency() {
    return Seconds("ads.init_latency", 0.2);
}
double VideoSeconds() {
    return Seconds("ads.rewarded.seconds", 15);
}
double InterstitialSeconds() {
    return Seconds("ads.interstitial.seconds", 5);
}
double RewardedRetrySeconds() {
    // Seconds() lets 0 through; the floor keeps a gap between attempts even then.
    return std::max(0.1, Seconds("ads.rewarded.retry", 5));
}
double BannerRefreshSeconds() {
    return std::max(1.0, Seconds("ads.banner.refresh", 30));
}

std::optional<double> Revenue(AdFormat format) {
    const int i = Index(format);
    if (g_over.revenueSet[i]) return g_over.revenue[i];
    // In the order of AdFormat. The zeros stand for app-open and native ads, whose amounts come
    // from PaidValue().
    static const double defaults[kFormats] = {0.0004, 0.004, 0.012, 0, 0};
    const double v =
        Settings::GetDouble(std::string("ads.") + FormatName(format) + ".revenue", defaults[i]);
    // A negative setting is the way to say "no amount" from the settings, as null is for the
    // driver.
    if (!std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

AdValue PaidValue(AdFormat format) {
    const int i = Index(format);
    if (g_over.paid[i]) return *g_over.paid[i];
    const std::string base = std::string("ads.") + FormatName(format);
    const int fallback = format == AdFormat::AppOpen ? 2500 : 1500;
    AdValue v;
    // A negative setting pays 0 here; unlike Revenue(), this function has no "says nothing"
    // result.
    v.valueMicros = std::max(0, Settings::GetInt(base + ".micros", fallback));
    v.currencyCode = Settings::GetString(base + ".currency", "USD");
    return v;
}

bool SetRevenue(const json& spec, std::string* error) {
    if (!spec.is_object()) {
        *error = "\"revenue\" must be an object of formats";
        return false;
    }
    // Entries are applied to a copy that replaces the overrides once all have passed. With
    // {"banner": 0.001, "foo": 1} the unknown "foo" ends the call and the banner amount is dropped
    // with the copy.
    Overrides next = g_over;
    for (auto& [k, v] : spec.items()) {
        AdFormat f;
        if (!ParseFormat(k, f)) {
            *error = "unknown ad format " + k + " in \"revenue\"";
            return false;
        }
        if (!ReadRevenue(f, v, next, error)) return false;
    }
    g_over = next;
    return true;
}

bool SetFetchMode(const std::string& mode, std::string* error) {
    static const std::map<std::string, FetchMode> names = {{"auto", FetchMode::Auto},
                                                           {"success", FetchMode::Success},
                                                           {"failure", FetchMode::Failure},
                                                           {"pending", FetchMode::Pending}};
    auto it = names.find(mode);
    if (it == names.end()) {
        *error = "\"remote_fetch\" must be \"success\", \"failure\", \"pending\" or \"auto\"";
        return false;
    }
    // "auto" is stored as an override like the rest, so it wins over the remote.fetch setting and
    // does not bring that setting back.
    g_over.fetch = it->second;
    return true;
}

FetchMode FetchModeOf() {
    if (g_over.fetch) return *g_over.fetch;
    const std::string mode = Settings::GetString("remote.fetch", "auto");
    if (mode == "success") return FetchMode::Success;
    if (mode == "failure") return FetchMode::Failure;
    if (mode == "pending") return FetchMode::Pending;
    // Unknown text in the setting ends up here as well.
    return FetchMode::Auto;
}

double FetchDelay() {
    return Seconds("remote.delay", 1.0);
}

void SetRemoteConfigFile(const std::string& path) {
    g_remoteFile = path;
}

std::string RemoteConfigFile() {
    if (!g_remoteFile.empty()) return g_remoteFile;
    return App::DataDir() + "/remote_config.json";
}

bool SetRemoteValues(const json& values, std::string* error) {
    if (!values.is_object()) {
        *error = "\"remote\" must be an object of keys and values";
        return false;
    }
    // Merges into what earlier calls gave: a repeated key takes the new value and the others stay
    // until ResetAll. The service sees the change when it next reads its values, not in those
    // already fetched.
    for (auto& [k, v] : values.items()) g_over.remote[k] = v;
    return true;
}

// Refers to the live overrides, so later SetRemoteValues calls show through it.
const json& RemoteValues() {
    return g_over.remote;
}

std::string FullScreenShowing() {
    return Local::Screens().Showing();
}

bool NativeShowing() {
    return Local::Mobile().NativeVisible();
}

bool BannerShown() {
    return Local::Mediation().BannerVisible();
}

float BannerHeight() {
    return BannerShown() ? Local::kBannerHeight : 0.f;
}

bool Act(const std::string& action, std::string* error) {
    if (action != "close" && action != "reward" && action != "click") {
        *error = "\"action\" must be \"close\", \"reward\" or \"click\"";
        return false;
    }
    Local::AdScreens& screens = Local::Screens();
    // A full-screen ad takes every action, clicks included; a native ad or banner gets its turn
    // when no such ad shows.
    if (!screens.Showing().empty()) return screens.Act(action, error);
    if (action == "click") {
        // The native ad is tried before the banner, and one command clicks at most one ad.
        if (Local::Mobile().ClickVisibleNative()) return true;
        if (Local::Mediation().ClickBanner()) return true;
        *error = "no ad is showing to click";
        return false;
    }
    *error = "no full-screen ad is showing";
    return false;
}

json TakeEvents() {
    return Local::Records().TakeEvents();
}

json TakeRevenueRecords() {
    return Local::Records().TakeRevenue();
}

void ResetRun() {
    // Waiting answers go first, before the services they would report to are reset.
    ServiceQueue::Clear();
    Studio::ResetRun();  // its answer in the queue is gone: the lines go again
    Local::Screens().Reset();
    Local::Mediation().Reset();
    Local::Mobile().Reset();
    Local::Analytics().Reset();
    Local::Remote().Reset();
    Local::Attribution().Reset();
    Local::Records().Reset();
}

void ResetAll() {
    ResetRun();
    // Fill modes, revenue, fetch mode and remote values all return to what the settings say.
    g_over = Overrides{};
}

}  // namespace platform::LocalNetwork
