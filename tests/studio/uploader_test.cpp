// The game's side of the studio link on a scripted transport: a line leaves the device's
// file only once the collector answered that it stored it; failures, silence, a full
// batch, a line too large, no network and a cold start in between lose nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/services/analytics_store.h"
#include "platform/services/local_network.h"
#include "platform/services/services.h"
#include "platform/services/studio_link.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "record_check.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
namespace Studio = platform::Studio;

// One call the uploader made, with its completion callback held back, so a test decides when, how
// and whether the collector answers.
struct Request {
    std::string url, body;
    Studio::HttpDone done;
};

// Stands in for the network: it sends nothing and answers nothing by itself, so a request stays in
// flight until a test calls its callback through Answer().
class ScriptedTransport : public Studio::HttpTransport {
  public:
    explicit ScriptedTransport(std::vector<Request>* requests) : requests_(requests) {}
    void PostLines(const std::string& url, std::string lines, Studio::HttpDone done) override {
        requests_->push_back({url, std::move(lines), std::move(done)});
    }
    void Get(const std::string& url, Studio::HttpDone done) override {
        // A Get lands in the same list with an empty body, so it would count in the tests' checks
        // on requests.size().
        requests_->push_back({url, "", std::move(done)});
    }

  private:
    // Not owned: the list belongs to the fixture, which takes the transport away in TearDown while
    // the list still exists.
    std::vector<Request>* requests_;
};

// Parses a body of one JSON value a line. A newline at the end adds no entry; an empty line in
// between makes json::parse throw, which fails the test.
std::vector<json> LinesOf(const std::string& body) {
    std::vector<json> out;
    std::istringstream in(body);
    for (std::string l; std::getline(in, l);) out.push_back(json::parse(l));
    return out;
}

class StudioUploader : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::vector<Request> requests;
    std::vector<std::string> warnings;

    void SetUp() override {
        platform::App::SetDataDir(dir.Path());
        platform::Clock::SetManual(platform::Clock::FromCivil(2026, 12, 23, 7, 0, 0));
        // Game() is shared by the whole process, so a store left open must not carry over: the seq
        // numbers expected below (4, 501) count from an empty folder.
        platform::AnalyticsStore::Game().Close();
        platform::LocalNetwork::ResetAll();
        platform::Settings::Clear();
        // The address ends in a slash on purpose: the first test expects /v1/events after it
        // without a doubled slash.
        platform::Settings::Set("studio.url=http://127.0.0.1:9/");
        Studio::SetTransport(std::make_unique<ScriptedTransport>(&requests));
        Studio::ResetRun();
        platform::Network::SetReachable(true);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        // Levels other than Warning are dropped.
        platform::Log::SetSink([this](platform::LogLevel l, const std::string& t) {
            if (l == platform::LogLevel::Warning) warnings.push_back(t);
        });
    }
    void TearDown() override {
        Studio::SetTransport(nullptr);
        platform::Settings::Clear();
        platform::AnalyticsStore::Game().Close();
        platform::Log::SetSink(nullptr);
        platform::Clock::SetReal();
        platform::App::SetDataDir("");
    }
    void Log(int n) {
        for (int i = 0; i < n; ++i) platform::Services::Analytics().LogEvent("CAT_VER100_SLAP");
    }
    long long OnDevice() { return platform::AnalyticsStore::Game().Count(); }
    // Runs the callback of request `i` on the spot, so its effects can be checked on the next
    // line. Status 0 stands for no answer at all; an index with no request throws from at().
    void Answer(size_t i, int status) { requests.at(i).done({status, status == 200 ? "{}" : ""}); }
};

TEST_F(StudioUploader, ALineLeavesTheDeviceOnlyWhenTheCollectorStoredIt) {
    Log(3);
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 1u) << "what waits at start goes at once";
    EXPECT_EQ(requests[0].url, "http://127.0.0.1:9/v1/events");
    const std::vector<json> sent = LinesOf(requests[0].body);
    ASSERT_EQ(sent.size(), 3u);
    for (const json& line : sent) {
        const studio::CheckedLine checked = studio::CheckLine(line.dump());
        EXPECT_TRUE(checked.ok) << "the collector takes the game's lines: " << checked.reason;
    }
    EXPECT_EQ(sent[0]["device"], platform::AnalyticsStore::Game().DeviceId());
    // Request 0 is still unanswered here, and that alone holds the second upload back.
    Studio::Tick(1);
    EXPECT_EQ(requests.size(), 1u) << "one upload at a time";
    EXPECT_EQ(OnDevice(), 3) << "sent is not stored";
    Answer(0, 200);
    EXPECT_EQ(OnDevice(), 0);
    Log(2);
    Studio::Tick(1);
    EXPECT_EQ(requests.size(), 1u) << "a few lines wait for the next minute";
    Studio::Tick(Studio::kBatchSeconds);
    ASSERT_EQ(requests.size(), 2u);
    // The first three lines had seq 1 to 3 and are gone from the device, yet the count goes on at
    // 4 instead of starting over.
    EXPECT_EQ(LinesOf(requests[1].body)[0]["seq"], 4) << "the file's seq goes on where it was";
}

TEST_F(StudioUploader, FailuresAndSilenceKeepEveryLineAndBackOff) {
    Log(4);
    Studio::Tick(1);
    Answer(0, 503);
    EXPECT_EQ(OnDevice(), 4);
    EXPECT_DOUBLE_EQ(Studio::State().retryIn, Studio::kFirstRetrySeconds);
    // The wait is run down in two steps, one second short of it and then the last second, to pin
    // the retry to the exact moment.
    Studio::Tick(Studio::kFirstRetrySeconds - 1);
    EXPECT_EQ(requests.size(), 1u) << "not before the retry time";
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, requests[0].body) << "the same lines again";
    Answer(1, 0);  // no answer at all (timeout, no route)
    // The second failure in a row doubles the wait, and a missing answer counts as a failure just
    // as the 503 did.
    EXPECT_DOUBLE_EQ(Studio::State().retryIn, 2 * Studio::kFirstRetrySeconds);
    for (int i = 0; i < 12; ++i) {
        // A tick as long as the cap outlasts whatever wait is set, so each round sends one new
        // request and the last entry is the one to answer.
        Studio::Tick(Studio::kMaxRetrySeconds);
        Answer(requests.size() - 1, 500);
    }
    EXPECT_DOUBLE_EQ(Studio::State().retryIn, Studio::kMaxRetrySeconds) << "capped";
    EXPECT_EQ(OnDevice(), 4);
    // Fourteen failures by now: the 503, the silence and twelve times 500.
    EXPECT_EQ(warnings.size(), 1u) << "said once, not at every try";
    Studio::Tick(Studio::kMaxRetrySeconds);
    Answer(requests.size() - 1, 200);
    EXPECT_EQ(OnDevice(), 0);
    EXPECT_DOUBLE_EQ(Studio::State().retryIn, 0);
}

// 1200 lines go as 500, 500 and 200. After the first answer 700 wait, a full batch, so one second
// is enough; after the second only 200 wait, and they need the batch time.
TEST_F(StudioUploader, AFullQueueGoesInBatchesOf500) {
    Log(1200);
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(LinesOf(requests[0].body).size(), 500u);
    Answer(0, 200);
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 2u) << "500 more wait: they go at once";
    EXPECT_EQ(LinesOf(requests[1].body).front()["seq"], 501);
    Answer(1, 200);
    Studio::Tick(1);
    EXPECT_EQ(requests.size(), 2u) << "200 wait for the minute";
    Studio::Tick(Studio::kBatchSeconds);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(LinesOf(requests[2].body).size(), 200u);
    Answer(2, 200);
    EXPECT_EQ(OnDevice(), 0);
}

// A 413 halves the batch and sets no retry wait, so a one-second tick sends the next try: 4 lines,
// then 2, then 1. When a single line is refused it is given up, which leaves 3 on the device.
TEST_F(StudioUploader, ABatchTooLargeIsSplitAndALineTooLargeIsDroppedWithAWarning) {
    Log(4);
    Studio::Tick(1);
    Answer(0, 413);
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(LinesOf(requests[1].body).size(), 2u);
    Answer(1, 413);
    Studio::Tick(1);
    EXPECT_EQ(LinesOf(requests[2].body).size(), 1u);
    Answer(2, 413);  // one line the collector will never take
    EXPECT_EQ(OnDevice(), 3);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("too large"), std::string::npos);
    Studio::Tick(Studio::kBatchSeconds);
    // The cut to one line does not outlive the dropped line: the remaining three go together.
    EXPECT_EQ(LinesOf(requests[3].body).size(), 3u) << "back to whole batches";
}

TEST_F(StudioUploader, OfflineNothingIsSentAndAColdStartSendsTheLinesInFlightAgain) {
    Log(2);
    platform::Network::SetReachable(false);
    Studio::Tick(Studio::kBatchSeconds);
    EXPECT_TRUE(requests.empty());
    platform::Network::SetReachable(true);
    // The lines held back offline need no further batch time once the network is there.
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 1u);
    // The game is closed and started again before the answer came.
    platform::LocalNetwork::ResetRun();
    platform::AnalyticsStore::Game().NewSession();
    Studio::Tick(1);
    ASSERT_EQ(requests.size(), 2u) << "the lines go again in the new run";
    // The lines in flight were still in the file, and they go out unchanged although a new session
    // has begun.
    EXPECT_EQ(requests[1].body, requests[0].body);
    Answer(0, 200);  // the old run's answer arrives late: nobody is left to hear it
    // A 200 would normally remove the lines, but this one belongs to a request of the run before;
    // they leave with the answer to the new run's own request.
    EXPECT_EQ(OnDevice(), 2);
    Answer(1, 200);
    EXPECT_EQ(OnDevice(), 0);
}

}  // namespace
