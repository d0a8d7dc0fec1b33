// Ad revenue: each paid impression as an attribution record and an "ad_impression" event,
// with the fields and the parameter order of each source.
#include "platform/services/services.h"
#include "services/ad_revenue.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

using nlohmann::json;

// Feeds paid ad impressions to Plugins::AdRevenue and reads back what reached the local network:
// revenue records for attribution and "ad_impression" events for analytics. Both wait in queues
// that the Take calls return and empty, so SetUp drains them once the fixture is up and each test
// counts only its own. The first three tests call AdRevenue directly, while the last boots the
// managers and lets shown ads pay. Log lines are counted too, and those counts add up over a whole
// test.
class AdRevenueTest : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        platform::LocalNetwork::TakeEvents();
        platform::LocalNetwork::TakeRevenueRecords();
    }
};

TEST_F(AdRevenueTest, AMediationImpressionWithRevenueSendsBothRecordsInDollars) {
    platform::ImpressionData data;
    data.revenue = 0.002;
    data.adNetwork = "house";
    data.adUnit = "interstitial";
    data.instanceName = "Local House Ads";
    data.placement = "DefaultInterstitial";
    Plugins::AdRevenue::Mediation(data);
    const json records = platform::LocalNetwork::TakeRevenueRecords();
    ASSERT_EQ(records.size(), 1u);
    // The amount arrives in dollars and goes out unchanged: 0.002 in, 0.002 in both the record and
    // the event.
    EXPECT_EQ(records[0], (json{{"source", "ironsource_sdk"}, {"revenue", 0.002}, {"currency", "USD"},
                                {"network", "house"}, {"unit", "interstitial"},
                                {"placement", "DefaultInterstitial"}}));
    const json events = platform::LocalNetwork::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "ad_impression");
    EXPECT_EQ(events[0]["params"], (json{{"ad_platform", "ironSource"}, {"ad_source", "house"},
                                         {"ad_unit_name", "interstitial"},
                                         {"ad_format", "Local House Ads"}, {"currency", "USD"},
                                         {"value", 0.002}}));
    // A json object compares equal whatever order its keys were sent in, so the order is checked
    // through this separate array.
    EXPECT_EQ(events[0]["order"], (json{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                        "currency", "value"}));
    EXPECT_EQ(CountPrefix("REVENUE: "), 2);
    EXPECT_EQ(Count(kError, "Time Scale 1"), 1);
}

// The revenue field stays unset here. That alone stops the record, the event and the REVENUE
// lines, but not the time scale line.
TEST_F(AdRevenueTest, AnImpressionWithoutRevenueOnlyLogsTheTimeScale) {
    platform::Time::timeScale = 0.5f;
    platform::ImpressionData data;
    data.adNetwork = "house";
    Plugins::AdRevenue::Mediation(data);
    EXPECT_TRUE(platform::LocalNetwork::TakeRevenueRecords().empty());
    EXPECT_TRUE(platform::LocalNetwork::TakeEvents().empty());
    EXPECT_EQ(CountPrefix("REVENUE: "), 0);
    EXPECT_EQ(Count(kError, "Time Scale 0.5"), 1);
}

TEST_F(AdRevenueTest, APaidEventInMicrosIsReportedInItsOwnCurrency) {
    // The amount is in millionths of the currency unit: 1500 / 1,000,000 = 0.0015. The flag
    // decides only whether the two REVENUE lines are logged.
    Plugins::AdRevenue::PaidEvent({1500, "EUR"}, true);
    const json records = platform::LocalNetwork::TakeRevenueRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (json{{"source", "admob_sdk"}, {"revenue", 0.0015}, {"currency", "EUR"}}));
    const json events = platform::LocalNetwork::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // The value is in euros, so the event says euros (a dollar label would count it wrong).
    EXPECT_EQ(events[0]["params"], (json{{"ad_platform", "AdMob"}, {"ad_source", "AdMob"},
                                         {"value", 0.0015}, {"currency", "EUR"}}));
    EXPECT_EQ(events[0]["order"], (json{"ad_platform", "ad_source", "value", "currency"}));
    EXPECT_EQ(CountPrefix("REVENUE: "), 2);
    Plugins::AdRevenue::PaidEvent({1500, "USD"}, false);  // a native ad's: no log lines
    // The count covers the whole test, so staying at 2 means the second event added no line.
    EXPECT_EQ(CountPrefix("REVENUE: "), 2);
    // The first record was taken above, so this single one belongs to the quiet event: it is still
    // reported.
    EXPECT_EQ(platform::LocalNetwork::TakeRevenueRecords().size(), 1u);
}

TEST_F(AdRevenueTest, ShownAdsPayThroughTheManagers) {
    Set("ads.interstitial.revenue=0.003");
    std::string error;
    ASSERT_TRUE(platform::LocalNetwork::SetRevenue({{"appopen", {{"micros", 4200}, {"currency", "GBP"}}}}, &error))
        << error;
    Boot();
    // Drops whatever was recorded up to here, so that only the two ads shown below are counted.
    platform::LocalNetwork::TakeRevenueRecords();
    Plugins::ShowInterstitial(false, nullptr);
    Frames(2);
    Act("close");
    Frames(2);
    Plugins::ShowAdIfAvailable();
    Frames(2);
    // Records come in the order the ads were shown, the interstitial first. The app-open ad pays
    // in micros, 4200 / 1,000,000 = 0.0042, while the interstitial's 0.003 is passed on as
    // configured.
    const json records = platform::LocalNetwork::TakeRevenueRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["revenue"], 0.003);
    EXPECT_EQ(records[0]["unit"], "interstitial");
    EXPECT_EQ(records[1]["revenue"], 0.0042);
    EXPECT_EQ(records[1]["currency"], "GBP");
    EXPECT_EQ(Count(kError, "App open ad received a paid event. (currency: GBP, value: 4200"), 1);
}

}  // namespace
}  // namespace servicestest
