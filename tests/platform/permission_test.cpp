#include "platform/permission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace platform;

namespace {
class PermissionTest : public ::testing::Test {
  protected:
    void SetUp() override { Permission::Reset(); }
    void TearDown() override {
        Permission::Reset();
        Engine::Shutdown();
    }
    // Asks for the microphone; the answers land in `answers` as "granted", "denied", "never".
    void Ask() {
        PermissionCallbacks cb;
        cb.PermissionGranted = [this](const std::string& n) { answers.push_back("granted:" + n); };
        cb.PermissionDenied = [this](const std::string& n) { answers.push_back("denied:" + n); };
        cb.PermissionDeniedAndDontAskAgain = [this](const std::string& n) {
            answers.push_back("never:" + n);
        };
        Permission::RequestUserPermission(Permission::kMicrophone, cb);
    }
    std::vector<std::string> answers;
};
const std::string kMic = "android.permission.RECORD_AUDIO";
}  // namespace

TEST_F(PermissionTest, DesktopGrantsOnTheNextFrame) {
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kMic));
    Ask();
    EXPECT_TRUE(answers.empty()) << "never answered inside the request";
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"granted:" + kMic});
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kMic));
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers.size(), 1u) << "each request is answered once";
}

TEST_F(PermissionTest, ScriptedAnswersReachTheirCallback) {
    struct Case {
        const char* text;
        const char* expect;
        bool authorised;
    };
    for (Case c : {Case{"granted", "granted:", true}, Case{"denied", "denied:", false},
                   Case{"never", "never:", false}}) {
        Permission::Reset();
        answers.clear();
        PermissionAnswer a;
        ASSERT_TRUE(Permission::ParseAnswer(c.text, a));
        Permission::SetScriptedAnswer(a);
        Ask();
        Engine::Frame(1 / 60.f);
        EXPECT_EQ(answers, std::vector<std::string>{c.expect + kMic}) << c.text;
        EXPECT_EQ(Permission::HasUserAuthorizedPermission(kMic), c.authorised) << c.text;
    }
    PermissionAnswer a = PermissionAnswer::Granted;
    EXPECT_FALSE(Permission::ParseAnswer("maybe", a));
}

TEST_F(PermissionTest, AfterNeverEveryLaterRequestIsDeniedWithoutAsking) {
    Permission::SetScriptedAnswer(PermissionAnswer::Never);
    Ask();
    Engine::Frame(1 / 60.f);
    Permission::SetScriptedAnswer(PermissionAnswer::Granted);
    Ask();
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, (std::vector<std::string>{"never:" + kMic, "never:" + kMic}));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kMic));
}

TEST_F(PermissionTest, ADeniedPermissionCanBeGrantedWhenAskedAgain) {
    Permission::SetScriptedAnswer(PermissionAnswer::Denied);
    Ask();
    Engine::Frame(1 / 60.f);
    Permission::SetScriptedAnswer(PermissionAnswer::Granted);
    Ask();
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, (std::vector<std::string>{"denied:" + kMic, "granted:" + kMic}));
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kMic));
}

TEST_F(PermissionTest, ARequestMadeInsideACallbackIsAnsweredTheFrameAfter) {
    PermissionCallbacks cb;
    cb.PermissionGranted = [this](const std::string&) {
        answers.push_back("first");
        Ask();
    };
    Permission::RequestUserPermission(kMic, cb);
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"first"});
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "granted:" + kMic}));
}
