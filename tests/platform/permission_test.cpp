/*
 * Checks how permission requests are answered and what is remembered between them. Ask makes a
 * request for the microphone whose three callbacks write to one list, and Engine::Frame delivers
 * the answers that are due. The answer comes from the desktop default, from a scripted value, or
 * from an asker that stands for a prompt and may reply much later. Permissions are static state,
 * so the fixture resets them before and after each test.
 */
#include "platform/permission.h"

#include <gtest/gtest.h>

#include <functional>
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
        // Each callback writes its own prefix, so the list shows which one ran, in what order and
        // with which name.
        cb.PermissionGranted = [this](const std::string& n) { answers.push_back("granted:" + n); };
        cb.PermissionDenied = [this](const std::string& n) { answers.push_back("denied:" + n); };
        cb.PermissionDeniedAndDontAskAgain = [this](const std::string& n) {
            answers.push_back("never:" + n);
        };
        Permission::RequestUserPermission(Permission::kMicrophone, cb);
    }
    std::vector<std::string> answers;
};
// Written out here and not taken from Permission::kMicrophone, which Ask uses, so the tests also
// pin the text of the name.
const std::string kMic = "android.permission.RECORD_AUDIO";
}  // namespace

TEST_F(PermissionTest, DesktopGrantsOnTheNextFrame) {
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kMic));
    Ask();
    EXPECT_TRUE(answers.empty()) << "never answered inside the request";
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"granted:" + kMic});
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kMic));
    // A second frame shows that an answered request is dropped and not delivered again.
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
        // Without the reset the grant of the first case would still hold in the denied one.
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
    // The variable only gives ParseAnswer somewhere to write; what counts is that unknown text
    // returns false.
    PermissionAnswer a = PermissionAnswer::Granted;
    EXPECT_FALSE(Permission::ParseAnswer("maybe", a));
}

TEST_F(PermissionTest, AfterNeverEveryLaterRequestIsDeniedWithoutAsking) {
    Permission::SetScriptedAnswer(PermissionAnswer::Never);
    Ask();
    Engine::Frame(1 / 60.f);
    // The script now says granted, so a second "never" can only come from the remembered answer.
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
    // Unlike "never", a plain denial is not final, so the new scripted answer is used.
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
        // This request is made while answers are being delivered. It has to wait for the next
        // frame, or a callback that keeps asking could hold up the current one.
        Ask();
    };
    Permission::RequestUserPermission(kMic, cb);
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"first"});
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "granted:" + kMic}));
}

// A browser's prompt: the asker answers whenever the person does, perhaps never twice.
TEST_F(PermissionTest, AnAskerAnswersLaterAndOnlyItsFirstAnswerCounts) {
    // Holds the reply function of each prompt, so the test can answer whenever it likes, as a
    // person would.
    std::vector<std::function<void(PermissionAnswer)>> prompts;
    Permission::SetAsker([&](const std::string& name, std::function<void(PermissionAnswer)> a) {
        EXPECT_EQ(name, kMic);
        prompts.push_back(std::move(a));
    });
    Ask();
    Engine::Frame(1 / 60.f);
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(answers.empty()) << "nothing until the person answers";
    ASSERT_EQ(prompts.size(), 1u);
    // The reply is given between frames; it is kept and reaches the callback in the next one.
    prompts[0](PermissionAnswer::Denied);
    prompts[0](PermissionAnswer::Granted);  // a second answer to the same prompt is ignored
    EXPECT_TRUE(answers.empty()) << "answers arrive at the start of a frame";
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(answers, std::vector<std::string>{"denied:" + kMic});

    // Asked again: the person now blocks the microphone for good; no prompt after that.
    Ask();
    // No frame has run since Ask, so the asker is called inside the request itself and only the
    // answer is delayed.
    ASSERT_EQ(prompts.size(), 2u);
    prompts[1](PermissionAnswer::Never);
    Engine::Frame(1 / 60.f);
    // The request still gets its "never" callback, though no third prompt is opened.
    Ask();
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(prompts.size(), 2u) << "after never the person is not asked again";
    EXPECT_EQ(answers, (std::vector<std::string>{"denied:" + kMic, "never:" + kMic, "never:" + kMic}));

    // An answer that comes after a reset belongs to a forgotten request.
    Permission::Reset();
    answers.clear();
    Ask();
    // A third prompt shows that Reset forgets the "never" but keeps the asker.
    ASSERT_EQ(prompts.size(), 3u);
    Permission::Reset();
    // The old reply function can still be called after the reset, but it must neither run a
    // callback nor grant anything.
    prompts[2](PermissionAnswer::Granted);
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kMic));
    // Reset leaves the asker in place and its lambda refers to the local list of prompts, so it
    // has to be removed before the test returns.
    Permission::SetAsker(nullptr);
}
