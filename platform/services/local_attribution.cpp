// The local network's attribution service. The app token is checked and kept in memory; it
// goes into no log line, record or answer.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/clock.h"
#include "platform/services/analytics_store.h"
#include "platform/services/local_network.h"
#include "platform/services/local_parts.h"
#include "platform/services/service_queue.h"
#include "platform/system.h"

namespace platform::Local {
namespace {
// Whether a token has the service's shape: 12 lower-case letters and digits.
bool TokenShape(const std::string& token) {
    if (token.size() != 12) return false;
    // Unsigned, because the ctype functions are undefined for negative values, which bytes from
    // 128 up can give as plain char.
    for (unsigned char c : token)
        if (!std::islower(c) && !std::isdigit(c)) return false;
    return true;
}

std::string RandomHex(int digits) {
    std::random_device device;
    std::string s;
    const char* hex = "0123456789abcdef";
    // Each hexadecimal digit carries 4 bits, so the 32 digits asked for in Start make a 128-bit
    // id.
    for (int i = 0; i < digits; ++i) s += hex[device() % 16];
    return s;
}
}  // namespace

void LocalAttribution::Start(const AttributionConfig& config) {
    // Holds `config` by reference, so it may be used only during this call; the queued callback
    // below reads the copy in config_.
    auto say = [&config](const std::string& text) {
        if (config.logDelegate) config.logDelegate("[Attribution]: " + text);
    };
    if (started_) {
        say("already started; the second start is ignored");
        return;
    }
    // A bad token returns before started_ is set, so a later Start with a well-formed one can
    // still succeed. The message describes the expected shape without quoting the token.
    if (!TokenShape(config.appToken)) {
        say(config.appToken.empty()
                ? "no app token is set (attribution.appToken); the service stays off"
                : "the app token is malformed (it must be 12 lower-case letters and digits); "
                  "the service stays off");
        return;
    }
    started_ = true;
    config_ = config;
    adid_ = RandomHex(32);
    say(std::string("starting in the ") +
        (config.environment == AttributionEnvironment::Production ? "production" : "sandbox") +
        " environment");
    // Reset raises run_, so an answer still waiting from before it finds a different number and is
    // dropped. Without this, it would reach the callbacks of the next start.
    const unsigned run = run_;
    ServiceQueue::PostAfter(LocalNetwork::InitLatency(), [this, run] {
        if (run != run_) return;
        AttributionResult r;
        r.timestamp = Clock::Format(Clock::NowTicks());
        r.adid = adid_;
        // Asked when the answer is due, so what counts is the connection after the delay and not
        // at Start.
        if (!Network::IsReachable()) {
            r.message = "Session failed (no internet connection)";
            r.willRetry = true;
            if (config_.sessionFailure) config_.sessionFailure(r);
            return;
        }
        r.message = "Session tracked";
        r.jsonResponse = nlohmann::json{{"adid", adid_}, {"timestamp", *r.timestamp}}.dump();
        if (config_.sessionSuccess) config_.sessionSuccess(r);
        AttributionInfo info;
        info.trackerName = "Organic";
        info.network = "Organic";
        info.adid = adid_;
        // Comes after the session callback and only on success, so a listener has heard of the
        // session before its attribution.
        if (config_.attributionChanged) config_.attributionChanged(info);
    });
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
    // JSON has no form for infinity or NaN, so such a revenue is stored as 0. The optional fields
    // are left out when unset, not written as null.
    nlohmann::ordered_json params = {{"source", record.source},
                                     {"revenue", std::isfinite(record.revenue) ? record.revenue : 0},
                                     {"currency", record.currency}};
    if (record.network) params["network"] = *record.network;
    if (record.unit) params["unit"] = *record.unit;
    if (record.placement) params["placement"] = *record.placement;
    AnalyticsStore::Game().Append("ad_revenue", record.source, params);
    Records().AddRevenue(nlohmann::json::parse(params.dump()));
    // The record above is kept whether or not the service has started; only this log line needs a
    // started service, and at no level but Verbose.
    if (started_ && config_.logDelegate && config_.logLevel == AttributionLogLevel::Verbose) {
        char line[160];
        // Text beyond 159 characters is cut off, and %g prints six significant digits:
        // 0.0123456789 shows as 0.0123457. The stored record keeps the full number.
        std::snprintf(line, sizeof line, "[Attribution]: ad revenue tracked (%s, %g %s)",
                      record.source.c_str(), record.revenue, record.currency.c_str());
        config_.logDelegate(line);
    }
}

void LocalAttribution::Reset() {
    ++run_;
    started_ = false;
    adid_.clear();
    // Drops the kept token and the callbacks together, so nothing of the old configuration reaches
    // the next start.
    config_ = AttributionConfig{};
}

}  // namespace platform::Local
