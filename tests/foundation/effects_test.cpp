// The coin flight, the floating text and the two self-running skeleton helpers, driven
// frame by frame on an interface canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/anim_fx.h"
#include "foundation/anim_ui.h"
#include "foundation/audio_manager.h"
#include "foundation/collection_effect.h"
#include "foundation/collection_effect_manger.h"
#include "foundation/text_effect.h"
#include "foundation/text_effect_manager.h"
#include "platform/audio/mixer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/time.h"
#include "scenes/ui_builder.h"

using namespace Do;
using platform::Engine;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Frames of 1/100 s: waits of 0.1 s end within a frame of their time.
constexpr float kFrame = 0.01f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
}

Vector2 WorldOf(const GameObject* obj) {
    Vector3 p = obj->transform().position();
    return {p.x, p.y};
}

// A root interface canvas; the tests place effects on it.
class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Random::Seed(7);
        canvas = scenes::MakeCanvas("Canvas", 10);
    }
    void TearDown() override { Engine::Shutdown(); }
    GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------------------- coin flight

class CoinFlightTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        manager = CollectionEffectManger::Create(canvas, 10);
        manager->speed = 1.f;
        manager->range = 160.f;
        manager->rotate = 30.f;
        Frames(1);  // starts the manager: Instance and the containers
    }
    // Plays `count` coins from `origin` to `target`, counting arrivals in `steps` and
    // completions in `completes`.
    void Play(Vector2 origin, Vector2 target, int count, int* steps, int* completes,
              float scale = 0.1f) {
        manager->PlayEffectGold(
            origin, target, [steps] { ++*steps; }, [completes] { ++*completes; }, count, scale);
    }
    CollectionEffectManger* manager = nullptr;
};

TEST_F(CoinFlightTest, StartsWithContainersAndRegisters) {
    EXPECT_EQ(CollectionEffectManger::Instance(), manager);
    ASSERT_NE(manager->coinParent(), nullptr);
    ASSERT_NE(manager->gemParent(), nullptr);
    EXPECT_EQ(manager->coinParent()->name, "Golds");
    EXPECT_EQ(manager->gemParent()->name, "Gems");
    EXPECT_EQ(manager->coinParent()->parent(), manager->gameObject());
    EXPECT_EQ(platform::Canvas::Of(manager->gameObject()),
              canvas->GetComponent<platform::Canvas>());
}

// Ten coins 0.1 s apart: launches span 0.9 s, each arrives 1 s (speed 1) after its launch,
// one callback per arrival, and the completion once, right after the tenth. Frames of
// 1/20 s, so that each 0.1 s pause is exactly two frames.
TEST_F(CoinFlightTest, TenCoinsLaunchOverNineTenthsCallBackPerCoinAndCompleteOnce) {
    constexpr float kStep = 0.05f;
    const Vector2 origin{540, 700}, target{950, 1800};
    int steps = 0, completes = 0, stepsAtComplete = -1;
    std::vector<float> arrivals;
    float start = platform::Time::time;
    manager->PlayEffectGold(
        origin, target,
        [&] {
            ++steps;
            arrivals.push_back(platform::Time::time - start);
        },
        [&] {
            ++completes;
            stepsAtComplete = steps;
        },
        10, 0.1f);
    CollectionEffect* burst = manager->collectionEffect();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsActive);
    EXPECT_EQ(burst->gameObject()->name, "Effect Coin");
    EXPECT_EQ(burst->gameObject()->parent(), manager->coinParent());
    ASSERT_EQ(burst->transform().childCount(), 10);
    auto* coinImage = burst->transform().GetChild(0)->gameObject()->GetComponent<platform::Image>();
    ASSERT_NE(coinImage, nullptr);
    EXPECT_FALSE(coinImage->sprite.empty()) << "the coin art " << CollectionEffect::kCoinArt;

    std::vector<float> launched(10, -1);
    auto noteLaunches = [&] {
        for (int i = 0; i < 10; ++i)
            if (launched[i] < 0 && burst->transform().GetChild(i)->gameObject()->activeSelf())
                launched[i] = platform::Time::time - start;
    };
    noteLaunches();
    EXPECT_EQ(launched[0], 0.f) << "the first coin leaves at once";
    EXPECT_LT(launched[1], 0.f);

    // Coin 0 reaches its spring-out point 0.25 s after launch, with the raised scale.
    Vector2 firstPoint = burst->between()[0];
    Vector3 startScale = burst->transform().GetChild(0)->localScale;
    bool checkedRest = false;
    for (int f = 0; f < 100 && completes == 0; ++f) {
        Engine::Frame(kStep);
        noteLaunches();
        if (std::fabs(platform::Time::time - start - 0.3f) < kStep / 2) {
            GameObject* coin0 = burst->transform().GetChild(0)->gameObject();
            EXPECT_LT(Vector2::Distance(WorldOf(coin0), firstPoint), 1.f) << "resting at its point";
            EXPECT_NEAR(coin0->transform().localScale.x, startScale.x + 0.1f, 1e-4f);
            checkedRest = true;
        }
    }
    EXPECT_TRUE(checkedRest);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(launched[i], 0.1f * i, 1e-3f) << "coin " << i;
    EXPECT_NEAR(launched[9], 0.9f, 1e-3f);
    ASSERT_EQ(arrivals.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(arrivals[i], 0.1f * i + 1.f, kStep + 1e-3f) << "coin " << i;
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(stepsAtComplete, 10);

    // Idle again: hidden, coins back at local (0, 0) with the rest scale.
    EXPECT_FALSE(burst->IsActive);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    for (int i = 0; i < 10; ++i) {
        platform::Transform& coin = *burst->transform().GetChild(i);
        EXPECT_FALSE(coin.gameObject()->activeSelf());
        EXPECT_EQ(coin.localPosition.x, 0.f);
        EXPECT_EQ(coin.localPosition.y, 0.f);
        EXPECT_EQ(coin.localScale.x, startScale.x);
        EXPECT_EQ(coin.localScale.y, startScale.y);
    }
    Frames(50);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(completes, 1);
}

// A coin flies the whole way: it ends its flight on the target, and the burst starts at
// the origin. Slower speeds stretch the flight.
TEST_F(CoinFlightTest, CoinEndsOnTheTargetAndSpeedScalesTheFlight) {
    manager->speed = 2.f;
    const Vector2 origin{200, 300}, target{800, 1700};
    int steps = 0, completes = 0;
    Vector2 atArrival{-1, -1};
    manager->PlayEffectGold(
        origin, target,
        [&] {
            ++steps;
            atArrival = WorldOf(manager->collectionEffect()->transform().GetChild(0)->gameObject());
        },
        [&] { ++completes; }, 1, 0.f);
    EXPECT_LT(Vector2::Distance(WorldOf(manager->collectionEffect()->gameObject()), origin), 0.01f);
    Frames(195);
    EXPECT_EQ(steps, 0) << "two seconds of flight at speed 2";
    Frames(10);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_LT(Vector2::Distance(atArrival, target), 0.5f);
}

TEST_F(CoinFlightTest, TwoBurstsUseTwoPooledBurstsAndAThirdRequestCreatesAThird) {
    int steps = 0, completes = 0;
    Play({300, 400}, {900, 1800}, 3, &steps, &completes);
    CollectionEffect* a = manager->collectionEffect();
    Play({600, 400}, {900, 1800}, 3, &steps, &completes);
    CollectionEffect* b = manager->collectionEffect();
    ASSERT_EQ(manager->listEffectCoin.size(), 2u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsActive);
    EXPECT_TRUE(b->IsActive);
    Frames(20);
    Play({500, 900}, {900, 1800}, 3, &steps, &completes);
    CollectionEffect* c = manager->collectionEffect();
    ASSERT_EQ(manager->listEffectCoin.size(), 3u);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->gameObject()->parent(), manager->coinParent());
    for (int f = 0; f < 400 && completes < 3; ++f) Engine::Frame(kFrame);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(steps, 9);
    // All idle now: the next request takes the first burst again; the pool never shrinks.
    Play({300, 400}, {900, 1800}, 1, &steps, &completes);
    EXPECT_EQ(manager->collectionEffect(), a);
    EXPECT_EQ(manager->listEffectCoin.size(), 3u);
}

// Spring-out points: `range` away from the origin, on the side away from the target, turned
// by at most `rotate` degrees; all on the origin when origin and target coincide.
TEST_F(CoinFlightTest, SpringOutPoints) {
    struct Case {
        Vector2 origin, target;
        float rotate;
        int count;
    };
    const Case cases[] = {
        {{500, 500}, {500, 1500}, 0, 4},          // straight down, no turn
        {{500, 500}, {1000, 1500}, 30, 50},       // turned up to 30 degrees
        {{500, 500}, {500, 500.000001f}, 30, 3},  // target on the origin
        {{500, 500}, {900, 900}, 30, 0},          // no coins
        {{500, 500}, {900, 900}, 30, -2},
    };
    for (const Case& c : cases) {
        manager->rotate = c.rotate;
        auto points = manager->SpringPoints(c.origin, c.target, c.count);
        ASSERT_EQ(points.size(), static_cast<size_t>(std::max(c.count, 0)));
        Vector2 away = Vector2::Distance(c.origin, c.target) < 1e-5f
                           ? Vector2{}
                           : (c.origin - c.target).Normalized();
        for (Vector2 p : points) {
            if (away == Vector2{}) {
                EXPECT_EQ(p, c.origin);
                continue;
            }
            Vector2 out = p - c.origin;
            EXPECT_NEAR(out.Magnitude(), manager->range, 1e-3f);
            float cosAngle = Vector2::Dot(out.Normalized(), away);
            EXPECT_GE(cosAngle, std::cos(c.rotate * 3.14159265f / 180.f) - 1e-4f);
        }
    }
    // With a turn, the points really differ.
    manager->rotate = 30;
    auto points = manager->SpringPoints({500, 500}, {1000, 1500}, 20);
    bool differ = false;
    for (Vector2 p : points) differ |= Vector2::Distance(p, points[0]) > 1.f;
    EXPECT_TRUE(differ);
}

// No coins: the completion runs at once and the burst is free again. More coins than the
// burst holds: coins are added, and every one of them arrives.
TEST_F(CoinFlightTest, ZeroCoinsCompleteAtOnceAndExtraCoinsAreAdded) {
    int steps = 0, completes = 0;
    Play({500, 500}, {900, 1800}, 0, &steps, &completes);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(manager->collectionEffect()->IsActive);
    EXPECT_FALSE(manager->collectionEffect()->gameObject()->activeSelf());

    completes = 0;
    Play({500, 500}, {900, 1800}, 12, &steps, &completes);
    CollectionEffect* burst = manager->collectionEffect();
    EXPECT_EQ(burst->transform().childCount(), 12);
    EXPECT_EQ(manager->listEffectCoin.size(), 1u);
    for (int f = 0; f < 400 && completes == 0; ++f) Engine::Frame(kFrame);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(completes, 1);
}

// Hidden in mid-flight (its scene switched it off): the burst goes idle without callbacks
// and serves the next request.
TEST_F(CoinFlightTest, HiddenMidFlightGoesIdleWithoutCallbacks) {
    int steps = 0, completes = 0;
    Play({500, 500}, {900, 1800}, 5, &steps, &completes);
    CollectionEffect* burst = manager->collectionEffect();
    Frames(30);
    manager->gameObject()->SetActive(false);
    EXPECT_FALSE(burst->IsActive);
    Frames(300);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(completes, 0);
    manager->gameObject()->SetActive(true);
    Play({500, 500}, {900, 1800}, 5, &steps, &completes);
    EXPECT_EQ(manager->collectionEffect(), burst);
    for (int f = 0; f < 300 && completes == 0; ++f) Engine::Frame(kFrame);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
}

// Each launch asks for the coin sound, which the audio manager's repeat interval then holds.
TEST_F(CoinFlightTest, EachLaunchPlaysTheCoinSound) {
    auto* go = GameObject::Create("AudioManager");
    auto* audio = go->AddComponent<AudioManager>();
    audio->soundSourceCache = AudioSourcePool::Create("soundSourceCache", go);
    audio->audioSourcePoolTemplate = AudioSourcePool::Create("audioSourcePoolTemplate", go);
    audio->audioSourcePoolTemplate->gameObject()->SetActive(false);
    audio->listSoundSourcePools.push_back(AudioSourcePool::Create("SoundSource", go));
    const int rate = platform::Mixer::Main().sampleRate();
    audio->soundClipSource = {{SoundType::CollectCoin,
                               std::make_shared<platform::AudioClip>(
                                   "coin", std::vector<float>(rate / 20, 0.2f), 1, rate),
                               0.05f}};
    audio->SetSound(true);
    Frames(1);
    ASSERT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(audio->TimeLeft(SoundType::CollectCoin), 0.f);
    int steps = 0, completes = 0;
    Play({500, 500}, {900, 1800}, 2, &steps, &completes);
    EXPECT_GT(audio->TimeLeft(SoundType::CollectCoin), 0.f) << "the first coin's sound";
    Frames(8);
    EXPECT_EQ(audio->TimeLeft(SoundType::CollectCoin), 0.f);
    Frames(4);
    EXPECT_GT(audio->TimeLeft(SoundType::CollectCoin), 0.f) << "the second coin's sound";
}

// ---------------------------------------------------------------------------- floating text

class FloatingTextTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        manager = TextEffectManager::Create(canvas);
        manager->speed = 1.f;
        Frames(1);
    }
    TextEffectManager* manager = nullptr;
};

// A second text started while the first floats gets its own label; each rises by `rise`
// over `speed` seconds with out-sine easing from its own start, and hides on its own.
TEST_F(FloatingTextTest, TwoTextsRiseIndependently) {
    EXPECT_EQ(TextEffectManager::Instance(), manager);
    int doneA = 0, doneB = 0;
    manager->PlayEffectText("+1", {300, 500}, 70, [&] { ++doneA; });
    ASSERT_EQ(manager->effectTexts().size(), 1u);
    TextEffect* a = manager->effectTexts()[0];
    EXPECT_EQ(a->gameObject()->name, "Effect Text");
    EXPECT_EQ(a->gameObject()->parent(), manager->gameObject());
    EXPECT_EQ(a->text->text(), "+1");
    EXPECT_EQ(a->text->fontSize, 70.f);
    EXPECT_TRUE(a->IsActive);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Frames(50);
    // Out-sine at half time: sin(pi/4) of the way up.
    EXPECT_NEAR(WorldOf(a->gameObject()).y, 500 + manager->rise * 0.7071f, 2.f);
    EXPECT_NEAR(WorldOf(a->gameObject()).x, 300, 1e-3f);

    manager->PlayEffectText("+100", {700, 900}, 90, [&] { ++doneB; });
    ASSERT_EQ(manager->effectTexts().size(), 2u);
    TextEffect* b = manager->effectTexts()[1];
    EXPECT_EQ(b->text->text(), "+100");
    EXPECT_EQ(a->text->text(), "+1");
    EXPECT_NEAR(WorldOf(b->gameObject()).y, 900, 1e-3f);

    Frames(51);
    EXPECT_EQ(doneA, 1);
    EXPECT_FALSE(a->IsActive);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_NEAR(WorldOf(a->gameObject()).y, 500 + manager->rise, 1e-2f);
    EXPECT_EQ(doneB, 0);
    EXPECT_TRUE(b->IsActive);
    EXPECT_NEAR(WorldOf(b->gameObject()).y, 900 + manager->rise * 0.7071f, 3.f);

    Frames(50);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_NEAR(WorldOf(b->gameObject()).y, 900 + manager->rise, 1e-2f);

    // Both idle: the next text reuses the first label.
    manager->PlayEffectText("Not enough coin!!", {540, 960}, 60, nullptr);
    EXPECT_EQ(manager->effectTexts().size(), 2u);
    EXPECT_EQ(a->text->text(), "Not enough coin!!");
    EXPECT_TRUE(a->IsActive);
}

TEST_F(FloatingTextTest, UnusableFontSizeFallsBackWithALogLine) {
    std::vector<std::string> lines;
    platform::Log::SetSink([&](platform::LogLevel, const std::string& t) { lines.push_back(t); });
    manager->PlayEffectText("+1", {300, 500}, 0, nullptr);
    platform::Log::SetSink(nullptr);
    ASSERT_EQ(manager->effectTexts().size(), 1u);
    EXPECT_GT(manager->effectTexts()[0]->text->fontSize, 0.f);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("font size 0"), std::string::npos);
}

// ---------------------------------------------------------------------------- skeletons

// One bone, a 0.5 s intro, a 0.5 s one-shot and a 1 s loop.
const char* kRig = R"({
  "skeleton": {"name": "fx"},
  "bones": [{"name": "root"}],
  "animations": {
    "pop": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
    "intro": {"bones": {"root": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 1}]}}},
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}}
  }
})";

class SkeletonHelpersTest : public EffectsTest {
  protected:
    std::shared_ptr<const platform::SkeletonData> Rig() {
        auto data = platform::SkeletonData::Parse(kRig, "fx");
        EXPECT_NE(data, nullptr);
        return data;
    }
};

// AnimFx waits to the end of the frame, plays its animation once, hides itself when it
// completes, and does it all again each time it is shown.
TEST_F(SkeletonHelpersTest, AnimFxPlaysOnceHidesAndPlaysAgainWhenShownAgain) {
    GameObject* obj = GameObject::Create("Hit Fx");
    obj->SetActive(false);
    auto* anim = obj->AddComponent<platform::SkeletonAnimation>();
    anim->skeletonDataAsset = Rig();
    anim->Initialize(true);
    auto* fx = obj->AddComponent<AnimFx>();
    fx->anim = "pop";

    for (int round = 0; round < 2; ++round) {
        auto before = anim->state().GetCurrent(0);
        obj->SetActive(true);
        EXPECT_EQ(anim->state().GetCurrent(0), before)
            << "round " << round << ": not before the frame ends";
        Frames(1);
        auto entry = anim->state().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry, before);
        EXPECT_EQ(entry->animationName, "pop");
        EXPECT_FALSE(entry->loop);
        Frames(45);
        EXPECT_TRUE(obj->activeSelf()) << "round " << round << ": still playing";
        Frames(10);
        EXPECT_FALSE(obj->activeSelf()) << "round " << round << ": hidden after the animation";
    }
}

TEST_F(SkeletonHelpersTest, AnimFxWithAnUnknownAnimationHidesAtOnce) {
    GameObject* obj = GameObject::Create("Bad Fx");
    obj->SetActive(false);
    auto* anim = obj->AddComponent<platform::SkeletonAnimation>();
    anim->skeletonDataAsset = Rig();
    anim->Initialize(true);
    obj->AddComponent<AnimFx>()->anim = "no-such-animation";
    obj->SetActive(true);
    Frames(3);
    EXPECT_FALSE(obj->activeSelf());
}

// AnimUi plays its intro once and then loops its idle; shown again, it starts over.
TEST_F(SkeletonHelpersTest, AnimUiPlaysStartThenLoopsIdleEachTimeItIsShown) {
    GameObject* obj = GameObject::Create("Badge", canvas);
    obj->SetActive(false);
    auto* graphic = obj->AddComponent<platform::SkeletonGraphic>();
    graphic->skeletonDataAsset = Rig();
    graphic->Initialize(true);
    auto* ui = obj->AddComponent<AnimUi>();
    ui->start = "intro";
    ui->idle = "idle";
    for (int round = 0; round < 2; ++round) {
        obj->SetActive(true);
        ASSERT_NE(graphic->state().GetCurrent(0), nullptr);
        EXPECT_EQ(graphic->AnimationName(), "intro") << "round " << round;
        EXPECT_FALSE(graphic->state().GetCurrent(0)->loop);
        Frames(45);
        EXPECT_EQ(graphic->AnimationName(), "intro");
        Frames(10);
        EXPECT_EQ(graphic->AnimationName(), "idle") << "round " << round;
        EXPECT_TRUE(graphic->state().GetCurrent(0)->loop);
        Frames(250);
        EXPECT_EQ(graphic->AnimationName(), "idle") << "keeps looping";
        obj->SetActive(false);
        Frames(1);
    }
}

// Skeleton data that arrives after the object is shown: the intro starts once it is built.
TEST_F(SkeletonHelpersTest, AnimUiWaitsForLateSkeletonData) {
    GameObject* obj = GameObject::Create("Late Badge", canvas);
    auto* graphic = obj->AddComponent<platform::SkeletonGraphic>();
    auto* ui = obj->AddComponent<AnimUi>();
    ui->start = "intro";
    ui->idle = "idle";
    Frames(2);
    EXPECT_EQ(graphic->AnimationName(), "");
    graphic->skeletonDataAsset = Rig();
    graphic->Initialize(true);
    Frames(1);
    EXPECT_EQ(graphic->AnimationName(), "intro");
    Frames(60);
    EXPECT_EQ(graphic->AnimationName(), "idle");
}

}  // namespace
