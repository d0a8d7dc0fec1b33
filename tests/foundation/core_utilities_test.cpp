/*
 * Checks the singletons, the shared waits and the weighted-pick and rotation helpers. The
 * singleton tests drive the engine by hand: creating an active object registers an Early at once,
 * while a Late appears in its slot only after a frame has run. Reader samples both slots from
 * inside the object lifecycle, which the test body cannot do itself. The remaining tests call
 * static helpers and need no engine set-up.
 */
#include <gtest/gtest.h>

#include "foundation/my_mathf.h"
#include "foundation/singleton.h"
#include "foundation/yield.h"
#include "platform/engine.h"
#include "platform/scene.h"

using namespace platform;

namespace {
class Early : public Do::Singleton<Early> {};
class Late : public Do::SingletonLate<Late> {};

// Reads Late::Instance() at creation time and again at start.
class Reader : public Behaviour {
  public:
    // Starts non-null so that the later null check proves Awake ran and stored a null; the made-up
    // address is only compared, never dereferenced.
    Late* atAwake = reinterpret_cast<Late*>(1);
    Late* atStart = nullptr;
    Early* earlyAtAwake = nullptr;
    void Awake() override {
        atAwake = Late::Instance();
        earlyAtAwake = Early::Instance();
    }
    void Start() override { atStart = Late::Instance(); }
};

Reader* g_reader = nullptr;

class SingletonTest : public ::testing::Test {
  protected:
    // Runs even when a failed ASSERT leaves the test body early, so the engine is shut down after
    // every test.
    void TearDown() override { Engine::Shutdown(); }
};
}  // namespace

TEST_F(SingletonTest, LateInstanceIsNullDuringCreationAndSetOnceStarted) {
    Late* late = nullptr;
    SceneManager::Register("S", [&late] {
        late = GameObject::Create("late")->AddComponent<Late>();
        GameObject::Create("early")->AddComponent<Early>();
        // Reader must come last: its Awake can see Early only if Early has already been created.
        g_reader = GameObject::Create("reader")->AddComponent<Reader>();
    });
    SceneManager::LoadSceneNow("S");
    EXPECT_EQ(g_reader->atAwake, nullptr);
    EXPECT_NE(g_reader->earlyAtAwake, nullptr)
        << "an earlier object's Singleton registered at creation";
    EXPECT_FALSE(late->Registered()) << "a part handed it at build time finds it not at work yet";
    EXPECT_TRUE(Early::Instance()->Registered());
    Engine::Frame(1 / 60.f);
    // Has to stop the test on null, otherwise the next comparison would also pass with both sides
    // null.
    ASSERT_NE(Late::Instance(), nullptr);
    EXPECT_EQ(g_reader->atStart, Late::Instance());
    EXPECT_TRUE(late->Registered());
}

TEST_F(SingletonTest, DestroyingAnyObjectOfTheTypeClearsInstance) {
    auto* first = GameObject::Create("one")->AddComponent<Early>();
    auto* second = GameObject::Create("two");
    // Deactivating before AddComponent postpones Awake, leaving first in the slot until
    // SetActive(true).
    second->SetActive(false);
    second->AddComponent<Early>();  // never woken: not registered
    EXPECT_EQ(Early::Instance(), first);
    second->SetActive(true);  // now it wakes and overwrites: no duplicate check
    EXPECT_NE(Early::Instance(), first);
    EXPECT_FALSE(first->Registered()) << "overwritten: the first is no longer the one at work";
    auto* third = GameObject::Create("three")->AddComponent<Early>();
    EXPECT_EQ(Early::Instance(), third);
    EXPECT_TRUE(third->Registered());
    // The slot holds third here, and third stays alive, so a null Instance afterwards does not
    // mean that no Early is left.
    GameObject::Destroy(second);
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(Early::Instance(), nullptr) << "destroying an unregistered one still clears the slot";
    EXPECT_FALSE(first->gameObject()->isDestroyed());
}

TEST(YieldTest, OneSharedWaitPerDuration) {
    const auto& a = Do::Yield::GetTime(0.75f);
    const auto& b = Do::Yield::GetTime(0.75f);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &Do::Yield::GetTime(2.f));
    EXPECT_FLOAT_EQ(Do::Yield::GetTime(2.f).seconds, 2.f);
    EXPECT_FLOAT_EQ(Do::Yield::Wait05().seconds, 0.5f);
    EXPECT_FLOAT_EQ(Do::Yield::Wait1().seconds, 1.f);
}

TEST(MyMathfTest, WeightedIndex) {
    struct Case {
        std::vector<int> w;
        int r;
        int want;
    };
    // r is measured against running totals with an exclusive upper bound. With {70, 20, 10} the
    // bounds are 70, 90 and 100: 69 gives index 0, 70 gives 1 and 90 gives 2. An empty list or a
    // zero total gives -1.
    const Case cases[] = {
        {{}, 0, -1},           {{0, 0}, 0, -1},       {{70, 20, 10}, 0, 0},
        {{70, 20, 10}, 69, 0}, {{70, 20, 10}, 70, 1}, {{70, 20, 10}, 89, 1},
        {{70, 20, 10}, 90, 2}, {{70, 20, 10}, 99, 2}, {{1, 3}, 3, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Do::MyMathf::PickIndex(c.w, c.r), c.want) << "r=" << c.r;
    EXPECT_EQ(Do::MyMathf::Random({}), -1);
    EXPECT_EQ(Do::MyMathf::Random({0, 0}), -1);
    // The weights predict about 2100, 600 and 300 picks, so checking only their order leaves ample
    // room for chance.
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int k = Do::MyMathf::Random({70, 20, 10});
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);
        ++counts[k];
    }
    EXPECT_GT(counts[0], counts[1]);
    EXPECT_GT(counts[1], counts[2]);
    EXPECT_GT(counts[2], 0);
}

TEST(MyMathfTest, RotationsInTheScreenPlane) {
    // Angles are in degrees and positive turns run counterclockwise: (1, 0) turned by 90 becomes
    // (0, 1).
    Vector2 r = Do::MyMathf::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    Vector2 back = Do::MyMathf::RotateVector2({0, 2}, -90);
    EXPECT_NEAR(back.x, 2, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
    // Looking along +x in the screen plane with the backward axis as "up": only z and w remain.
    Quaternion q = Do::MyMathf::LookDirection({1, 0, 0}, {0, 0, -1});
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    // Rules out an all-zero quaternion, which would pass the two checks above; with x and y zero,
    // a unit one has |z| + |w| of at least 1.
    EXPECT_GT(std::fabs(q.z) + std::fabs(q.w), 0.5f);
}
