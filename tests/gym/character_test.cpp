// Quib in the gym: which look and animation each operation sets for each body, dead look and
// gym level, the show's pose sequence, one rep, and what a bad look list does.
#include "gym/character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "scenes/gym_looks.h"
#include "support/game_manager_fixture.h"

using namespace platform;
using Gym::Character;

namespace {
// Builds a pet by hand with the gym's look lists, a spotlight and an effect object, beside a real
// GameManager that supplies body, dead look and gym value. Only error lines are kept, so a test
// can count the complaints about bad looks.
class GymCharacterTest : public testsupport::GameManagerFixture {
  protected:
    Manager::GameManager* gm = nullptr;
    Character* pet = nullptr;
    SpriteRenderer* light = nullptr;
    std::vector<std::string> errors;
    int firstPose = 0, lastPose = 0;

    // The looks and scene objects are wired before the first frame, so they are in place when the
    // components start. The spotlight and effect begin hidden so that a test can see the show turn
    // them on.
    void SetUp() override {
        GameManagerFixture::SetUp();
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
        gm = Create();
        GameObject* o = GameObject::Create("Character");
        pet = o->AddComponent<Character>();
        pet->sklAnm = o->AddComponent<SkeletonAnimation>();
        scenes::ConfigureGymLooks(pet);
        light = GameObject::Create("lightSpr")->AddComponent<SpriteRenderer>();
        pet->lightSpr = light;
        pet->fx = GameObject::Create("fx");
        pet->fx->SetActive(false);
        light->gameObject()->SetActive(false);
        Engine::Frame(0.01f);
        errors.clear();  // what the simulation's start-up logged
    }
    // The gym value `g` (from the floor of 1).
    void SetGym(float g) { gm->AdditionGym(g - gm->Gym()); }
    // Runs 1.3 s, just past the roughly 1.2 s at which the first pose is taken, so callers begin
    // on pose 0.
    void StartShow() {
        pet->Show([this] { ++firstPose; }, [this] { ++lastPose; });
        Run(1.3f);
    }
    std::string Anim() const { return pet->animation(); }
};
}  // namespace

// A look path combines a list, picked by body and dead look, with the gym level as index. The
// animation name depends on the dead look alone, through the "red-" prefix.
TEST_F(GymCharacterTest, HubAndPracticeLooksFollowBodyDeadLookAndLevel) {
    struct Case {
        bool fat, dead;
        float gym;
        const char* hub;
        const char* practice;
        const char* idle;
    };
    // Gym values 1, 10, 50 and 80 land on levels 0, 1, 2 and 3. The 79 in the last row stays on
    // level 2, which pins the upper threshold at 80.
    const Case cases[] = {
        {false, false, 1, "skeletons/gym/idles/0", "skeletons/gym/practices/0", "idle"},
        {false, false, 10, "skeletons/gym/idles/1", "skeletons/gym/practices/1", "idle"},
        {true, false, 50, "skeletons/gym/fatIdles/2", "skeletons/gym/fatPractices/2", "idle"},
        {false, true, 80, "skeletons/gym/redIdles/3", "skeletons/gym/redPractices/3", "red-idle"},
        {true, true, 79, "skeletons/gym/redFatIdles/2", "skeletons/gym/redFatPractices/2",
         "red-idle"},
    };
    for (const Case& c : cases) {
        gm->SetIsFat(c.fat);
        gm->SetIsDead(c.dead);
        // The manager only adds to the gym value, so the helper passes the difference; the last
        // row goes from 80 to 79 by adding -1.
        SetGym(c.gym);
        pet->LoadAssetPractice();
        EXPECT_EQ(pet->lookPath(), c.practice) << c.gym;
        EXPECT_EQ(Anim(), c.idle);
        // Lit again in each round, because LoadAsset at the end of the previous one hid it.
        light->gameObject()->SetActive(true);
        pet->Idle();
        EXPECT_EQ(pet->lookPath(), c.hub);
        EXPECT_TRUE(light->gameObject()->activeSelf()) << "Idle keeps the spotlight";
        pet->LoadAsset();
        EXPECT_EQ(pet->lookPath(), c.hub);
        EXPECT_EQ(Anim(), c.idle);
        EXPECT_FALSE(light->gameObject()->activeSelf()) << "LoadAsset hides the spotlight";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GymCharacterTest, OneRepIsThePracticeAnimationOnceThenIdle) {
    pet->LoadAssetPractice();
    int done = 0;
    pet->Practice([&] { ++done; });
    EXPECT_EQ(Anim(), "practice");
    Run(1.0f);
    EXPECT_EQ(done, 0) << "a pull-up takes longer than a second";
    Run(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Anim(), "idle");
    // No look is loaded after this change: Practice reads the dead flag when called, so the
    // animation names switch at once.
    gm->SetIsDead(true);
    pet->Practice([&] { ++done; });
    EXPECT_EQ(Anim(), "red-practice");
    Run(2.0f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Anim(), "red-idle");
}

// Gym 15 is level 1, where the show changes only the animation and never the skeleton.
TEST_F(GymCharacterTest, NormalPetAtLevelOneKeepsItsHubLookAndAlternatesTwoPoses) {
    SetGym(15);
    pet->LoadAsset();
    pet->Show([this] { ++firstPose; }, [this] { ++lastPose; });
    Run(0.9f);
    EXPECT_EQ(firstPose, 0) << "the pet takes its first pose after about 1.2 s";
    EXPECT_FALSE(light->gameObject()->activeSelf());
    Run(0.4f);
    EXPECT_EQ(firstPose, 1);
    EXPECT_TRUE(pet->fx->activeSelf());
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_EQ(Anim(), "show");
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/idles/1");
    // The show opened on "show", so the first switch gives "show-2" and each later one flips it
    // back.
    const char* expected[] = {"show-2", "show", "show-2", "show"};
    for (int i = 0; i < 4; ++i) {
        pet->SwitchShow();
        EXPECT_EQ(Anim(), expected[i]) << i;
        EXPECT_EQ(pet->lookPath(), "skeletons/gym/idles/1");
    }
    EXPECT_EQ(lastPose, 1) << "the last pose is reported once";
}

// Gym 85 is level 3, and the show lists are named one above the level, hence fatLv4. Here each
// pose is a skeleton of its own, so a switch loads the next entry.
TEST_F(GymCharacterTest, FatPetAtLevelThreeStepsThroughItsPosesAndEndsStanding) {
    gm->SetIsFat(true);
    SetGym(85);
    // Three pose assets, as a scene might configure.
    pet->fatLv4 = {"skeletons/gym/fatLv4/0", "skeletons/gym/fatLv4/1", "skeletons/gym/fatLv4/2"};
    StartShow();
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/fatLv4/0");
    // This is the last pose index, not a count: three entries give 2.
    EXPECT_EQ(pet->maxPose(), 2);
    pet->SwitchShow();
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/fatLv4/1");
    EXPECT_EQ(Anim(), "show");
    EXPECT_EQ(lastPose, 0);
    pet->SwitchShow();
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/fatLv4/2");
    EXPECT_EQ(Anim(), "idle") << "the fat level-3 show ends standing";
    EXPECT_EQ(lastPose, 1);
    // Reaching the last pose resets the index to -1, so the next switch advances it to 0 and the
    // sequence repeats.
    EXPECT_EQ(pet->pose(), -1);
    pet->SwitchShow();
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/fatLv4/0") << "the next switch starts again";
    EXPECT_EQ(Anim(), "show");
}

// The length of the show comes from the living body's list even when the red one is drawn. A red
// list must therefore be at least as long, or its missing poses are reported as errors.
TEST_F(GymCharacterTest, DeadPetUsesTheRedListsWithThePoseCountOfTheLivingList) {
    gm->SetIsDead(true);
    SetGym(60);  // level 2: the normal body's lv3
    pet->redLv3 = {"skeletons/gym/redLv3/0", "skeletons/gym/redLv3/1"};  // one short
    StartShow();
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/redLv3/0");
    EXPECT_EQ(Anim(), "red-show");
    EXPECT_EQ(pet->maxPose(), 2) << "lv3 has three poses";
    pet->SwitchShow();
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/redLv3/1");
    EXPECT_TRUE(errors.empty());
    // Pose 2 has no entry in the shortened list. The look and animation stay as they were, yet the
    // last-pose callback still fires, so whoever waits for the end of the show is not left
    // hanging.
    pet->SwitchShow();
    ASSERT_EQ(errors.size(), 1u) << "the missing pose is reported";
    EXPECT_NE(errors[0].find("redLv3"), std::string::npos) << errors[0];
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/redLv3/1") << "the last look stays";
    EXPECT_EQ(Anim(), "red-show");
    EXPECT_EQ(lastPose, 1);
}

// Two ways a look can fail, a path without a skeleton and a list too short for the level, end
// alike: one error, and the pet goes on with the look it has.
TEST_F(GymCharacterTest, ALookThatNamesNoSkeletonKeepsTheLastLookWithOneError) {
    pet->LoadAsset();
    ASSERT_EQ(pet->lookPath(), "skeletons/gym/idles/0");
    pet->idles[0] = "skeletons/gym/idles/none";
    pet->LoadAsset();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skeletons/gym/idles/none"), std::string::npos) << errors[0];
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/idles/0");
    EXPECT_EQ(Anim(), "idle");
    EXPECT_TRUE(pet->sklAnm->valid());
    // A list shorter than the level.
    errors.clear();
    // Gym 90 is level 3, which asks for index 3 of a list cut to two entries. No path exists to
    // report, so the error names the list.
    SetGym(90);
    pet->practices.resize(2);
    pet->LoadAssetPractice();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("practices"), std::string::npos) << errors[0];
    EXPECT_EQ(pet->lookPath(), "skeletons/gym/idles/0");
    // Plays on with the kept skeleton after both failures; the frames only have to run through.
    Run(0.5f);
}
