// The house's parts on their own, in a scene without the loading screen: the bars' glide
// and colour bands, the stats' two seconds, the marketing panel's steps, the dirt spots'
// count, and a pet whose skeleton files are missing.
#include <gtest/gtest.h>

#include "home/character.h"
#include "home/marketing.h"
#include "home/state_ui.h"
#include "home/stats.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/canvas_group.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/store.h"
#include "simulation/game_manager.h"
#include "support/temp_dir.h"

using namespace platform;
using Home::StateUI;

namespace {

// A scene with the pet simulation and whatever `build` adds.
class HouseParts : public ::testing::Test {
  protected:
    // Holds the profile for one test. TearDown runs before the fixture's members are destroyed, so
    // the store is closed while this object still exists.
    testsupport::TempDir dir;
    Manager::GameManager* gm = nullptr;
    // The profile opens first and the GameManager is created ahead of the test's own objects, so
    // both exist when `build` runs. One frame passes before this returns, so a test starts with
    // components that have already been through a frame.
    void Build(std::function<void()> build) {
        Store::Profile().Open(dir.Path());
        SceneManager::Register("Parts", [this, build] {
            gm = GameObject::Create("GameManager")->AddComponent<Manager::GameManager>();
            build();
        });
        SceneManager::LoadSceneNow("Parts");
        Engine::Frame(1.f / 60);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under an integer
    // loses nothing: 0.25 s is 15 frames and 1/60 s is one.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            Engine::Frame(1.f / 60);
    }
    void TearDown() override {
        Engine::Shutdown();
        Store::Profile().Close();
    }
};

// kStart belongs to no band, so a fill that still shows it proves that no colour has been picked
// yet.
const Color kLow{1, 0, 0, 1}, kMid{1, 1, 0, 1}, kHigh{0, 1, 0, 1}, kStart{0, 0, 1, 1};

// The steps hold ascending lower bounds: 0.5 lies between 0.4 and 0.7 and takes kMid, while
// anything under 0.2 has no band. No CanvasGroup is added here, yet the blink test expects to find
// one on the bar.
StateUI* MakeBar() {
    GameObject* obj = GameObject::Create("bar");
    obj->AddComponent<RectTransform>();
    auto* ui = obj->AddComponent<StateUI>();
    ui->fill = GameObject::Create("fill", obj)->AddComponent<Image>();
    ui->fill->color = kStart;
    ui->steps = {{kLow, 0.2f}, {kMid, 0.4f}, {kHigh, 0.7f}};
    return ui;
}

}  // namespace

TEST_F(HouseParts, ABarGlidesForItsDistanceAndTakesItsBandColourAtTheEnd) {
    StateUI* bar = nullptr;
    Build([&bar] { bar = MakeBar(); });
    // The bar starts full and glides at one full height per second. The first run stops halfway
    // through the half second, and the second ends at 0.55 s, just past the finish.
    bar->Show(0.5f);
    Run(0.25f);
    EXPECT_GT(bar->fill->fillAmount, 0.5f) << "half the height takes half a second";
    EXPECT_LT(bar->fill->fillAmount, 1.f);
    EXPECT_EQ(bar->fill->color, kStart) << "the colour waits for the end";
    Run(0.3f);
    EXPECT_NEAR(bar->fill->fillAmount, 0.5f, 1e-4);
    EXPECT_EQ(bar->fill->color, kMid);

    // A second Show starts where the first got to; only its end picks the colour.
    bar->Show(0.9f);
    // A tenth of a second covers only part of the way from 0.5 to 0.9, so this glide is cut off
    // before it can pick kHigh. The next Show must go down from this point without jumping.
    Run(0.1f);
    const float between = bar->fill->fillAmount;
    bar->Show(0.1f);
    Run(1.f / 60);
    EXPECT_LE(bar->fill->fillAmount, between + 1e-4f);
    Run(1.f);
    EXPECT_NEAR(bar->fill->fillAmount, 0.1f, 1e-4);
    EXPECT_EQ(bar->fill->color, kMid) << "below the lowest band the colour stays";

    // The same level again: no glide, the colour is picked at once.
    bar->Show(0.5f);
    // Rising from 0.1 to 0.5 takes 0.4 s, so this glide is finished. The colour is then
    // overwritten by hand, because otherwise kMid would already be there and the next check would
    // prove nothing.
    Run(0.5f);
    bar->fill->color = kStart;
    bar->Show(0.5f);
    Run(1.f / 60);
    EXPECT_EQ(bar->fill->color, kMid);
    bar->Show(0.7f);
    Run(0.7f);
    EXPECT_EQ(bar->fill->color, kHigh) << "a band's lower bound belongs to it";
}

TEST_F(HouseParts, TheBlinkFadesTwiceInOneSecond) {
    StateUI* bar = nullptr;
    Build([&bar] { bar = MakeBar(); });
    auto* group = bar->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    bar->Anim();
    // Each fade lasts half a second, so the samples at 0.25 s and 0.75 s find half opacity and the
    // one at 0.5 s finds it full again. The last run ends at 1.05 s, after the blink is over,
    // which allows the much tighter tolerance.
    Run(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Run(0.25f);
    EXPECT_NEAR(group->alpha, 1.f, 0.05f);
    Run(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_TRUE(bar->pulsing());
    Run(0.3f);
    EXPECT_NEAR(group->alpha, 1.f, 1e-4);
    EXPECT_FALSE(bar->pulsing());
}

TEST_F(HouseParts, OneNeedsStatShowsAloneAndAllHideTwoSecondsAfterTheLastShow) {
    Home::Stats* stats = nullptr;
    Build([&stats] {
        GameObject* root = GameObject::Create("stats");
        stats = root->AddComponent<Home::Stats>();
        // The position in valueTexts is the need's index: Dirty is read back at 2 and Feeling at
        // 0. Panels start hidden, so one that is shown later was opened by Show.
        for (int i = 0; i < 4; ++i) {
            GameObject* panel = GameObject::Create("panel", root);
            panel->AddComponent<RectTransform>();
            stats->valueTexts.push_back(GameObject::Create("value", panel)->AddComponent<Text>());
            panel->SetActive(false);
        }
    });
    gm->Addition(Manager::StateType::Dirty, 57.6f);
    stats->Show(2);
    EXPECT_FALSE(stats->Shown(0));
    EXPECT_TRUE(stats->Shown(2));
    EXPECT_EQ(stats->valueTexts[2]->text(), "57%") << "a whole number, cut down";
    Run(1.5f);
    gm->Addition(Manager::StateType::Feeling, 12);
    Run(1.f / 60);
    EXPECT_EQ(stats->valueTexts[0]->text(), "12%") << "every text is rewritten while one shows";
    EXPECT_FALSE(stats->Shown(0));
    // This second Show comes about 1.5 s after the first and restarts the two seconds. After 1.9 s
    // the panels are still up, although the first Show's time has long passed; 0.15 s more makes
    // 2.05 s and hides them.
    stats->Show();
    Run(1.9f);
    EXPECT_TRUE(stats->Shown(0));
    Run(0.15f);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(stats->Shown(i)) << i;
}

TEST_F(HouseParts, TheMarketingPanelStepsEachNeedByTenAndTogglesTheGroups) {
    Home::Marketing* mkt = nullptr;
    CanvasGroup* group = nullptr;
    Build([&] {
        group = GameObject::Create("hud")->AddComponent<CanvasGroup>();
        mkt = GameObject::Create("marketing")->AddComponent<Home::Marketing>();
        mkt->cvg = {group};
    });
    Run(1.f / 60);
    mkt->ButtonMkt();
    EXPECT_EQ(group->alpha, 0);
    mkt->ButtonMkt();
    EXPECT_EQ(group->alpha, 1) << "two taps restore full opacity";
    // The starting levels are read instead of assumed, and the expectations are worked out from
    // them with the cap at 100.
    const float before[4] = {gm->states[0].current, gm->states[1].current, gm->states[2].current,
                             gm->states[3].current};
    // False adds ten and true takes ten away, and button n changes states[n - 1]. The cap applies
    // at each press: from 95 the fourth need would go to 100 and then to 90, not back to 95.
    mkt->ButtonState1(false);
    mkt->ButtonState2(false);
    mkt->ButtonState2(false);
    mkt->ButtonState4(false);
    mkt->ButtonState4(true);
    EXPECT_FLOAT_EQ(gm->states[0].current, std::min(100.f, before[0] + 10));
    EXPECT_FLOAT_EQ(gm->states[1].current, std::min(100.f, before[1] + 20));
    EXPECT_FLOAT_EQ(gm->states[2].current, before[2]);
    EXPECT_FLOAT_EQ(gm->states[3].current, std::min(100.f, before[3] + 10) - 10);
}

TEST_F(HouseParts, TheDirtCountFollowsTheCleanlinessTable) {
    struct Case {
        float amount;
        size_t spots;
    };
    // The counts do not fall steadily as the amount rises: 0.62 gives 4 spots, 0.66 gives 5 and
    // 0.70 gives 3. Replacing the table with a formula or sorting it would break these cases.
    const Case cases[] = {{0.62f, 4}, {0.66f, 5}, {0.70f, 3}, {0.25f, 8}, {0.08f, 10}, {1.f, 0}};
    for (const Case& c : cases) {
        Home::Character* pet = nullptr;
        // Each case needs a new pet, because the list keeps its spots once they are added and an
        // earlier case would spoil the next count. That is why the engine is shut down at the end
        // of every round.
        Build([&pet] { pet = GameObject::Create("Character")->AddComponent<Home::Character>(); });
        pet->SetDirty(c.amount);
        EXPECT_EQ(pet->dirtyIds().size(), c.spots) << c.amount;
        pet->SetDirty(1.f);
        EXPECT_EQ(pet->dirtyIds().size(), c.spots) << "the list never shrinks by itself";
        Engine::Shutdown();
    }
}

TEST_F(HouseParts, AMissingSkeletonIsReportedAndThePetKeepsItsLastLook) {
    std::vector<std::string> errors;
    Log::SetSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    Home::Character* pet = nullptr;
    Build([&pet] {
        GameObject* root = GameObject::Create("Character");
        pet = root->AddComponent<Home::Character>();
        pet->sklDefault = SkeletonAssets::Data("skeletons/quib.json");
        pet->sklDefaultFat = SkeletonAssets::Data("skeletons/no_such_quib.json");
        GameObject* quib = GameObject::Create("Quib", root);
        pet->sklAnm = quib->AddComponent<SkeletonAnimation>();
        GameObject* eyes = GameObject::Create("eyes", quib);
        pet->leftEye = &GameObject::Create("leftEye", eyes)->transform();
        pet->rightEye = &GameObject::Create("rightEye", eyes)->transform();
    });
    Run(0.1f);
    ASSERT_TRUE(pet->setUp());
    ASSERT_TRUE(pet->sklAnm->valid());
    EXPECT_EQ(pet->animation(), "idle");
    bool named = false;
    for (const std::string& e : errors) named |= e.find("no_such_quib.json") != std::string::npos;
    EXPECT_TRUE(named) << "the missing file is named";
    errors.clear();
    // The fat look is the one whose file is missing, so LoadAsset now has nothing valid to switch
    // to. The errors were cleared just before, so the count below covers this one attempt.
    gm->SetIsFat(true);
    pet->LoadAsset();
    EXPECT_TRUE(pet->sklAnm->valid()) << "the last good look stays";
    EXPECT_EQ(pet->animation(), "idle");
    EXPECT_EQ(errors.size(), 1u) << "one line for the missing look";
    // The sink refers to the local `errors`, so it is removed before that vector goes away;
    // TearDown still shuts the engine down afterwards.
    Log::SetSink(nullptr);
}
