// Which components the frame calls: each gets the fixed step, Update and LateUpdate its type
// has (its own or an ancestor type's), in the order the components were enabled, however
// many components without such calls sit between them, and from the frame after it is
// enabled or made, as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"

using namespace platform;

namespace {
std::vector<std::string> g_log;

// Has none of the frame calls.
class Quiet : public Behaviour {};

// Has all three.
class Busy : public Behaviour {
  public:
    std::string tag = "busy";
    void FixedUpdate() override { g_log.push_back(tag + ".fixed"); }
    void Update() override { g_log.push_back(tag + ".update"); }
    void LateUpdate() override { g_log.push_back(tag + ".late"); }
};

// Update comes from two levels down: the type between has none.
class Between : public Behaviour {};
class Leaf : public Between {
  public:
    std::string tag = "leaf";
    void Update() override { g_log.push_back(tag + ".update"); }
};
// A type whose parent type has the call: it inherits it.
class Heir : public Leaf {};

class LateOnly : public Behaviour {
  public:
    void LateUpdate() override { g_log.push_back("late.late"); }
};

class FixedOnly : public Behaviour {
  public:
    void FixedUpdate() override { g_log.push_back("fixed.fixed"); }
};

// Has an Update but asks not to be called.
class Unwanted : public Behaviour {
  public:
    bool WantsUpdate() const override { return false; }
    void Update() override { g_log.push_back("unwanted.update"); }
};

// Makes a Leaf in its first Update.
class Maker : public Behaviour {
  public:
    Leaf* made = nullptr;
    void Update() override {
        if (made) return;
        made = gameObject()->AddComponent<Leaf>();
        made->tag = "made";
    }
};

class FrameCallsTest : public ::testing::Test {
  protected:
    void TearDown() override { Engine::Shutdown(); }
    // One frame with one fixed step (0.021 s against 0.02 s steps, for the frames here).
    static std::vector<std::string> Frame() {
        g_log.clear();
        Engine::Frame(Time::fixedDeltaTime * 1.05f);
        return g_log;
    }
    template <class T>
    static T* Add(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
};
}  // namespace

TEST_F(FrameCallsTest, EachComponentGetsTheCallsItsTypeHasInEnableOrder) {
    Add<Quiet>("q1");
    Add<Leaf>("leaf");
    Add<LateOnly>("late");
    Add<Quiet>("q2");
    Add<FixedOnly>("fixed");
    Add<Unwanted>("unwanted");
    Add<Heir>("heir")->tag = "heir";
    Add<Busy>("busy");
    Add<Quiet>("q3");
    Engine::Frame(0);  // starts them all
    const std::vector<std::string> want = {"fixed.fixed", "busy.fixed",  "leaf.update",
                                           "heir.update", "busy.update", "late.late",
                                           "busy.late"};
    for (int frame = 1; frame <= 4; ++frame) EXPECT_EQ(Frame(), want) << "frame " << frame;
}

TEST_F(FrameCallsTest, AComponentEnabledOrMadeLaterGetsItsCallsFromTheNextFrame) {
    Add<Quiet>("quiet");
    Leaf* later = Add<Leaf>("later");
    later->tag = "later";
    later->SetEnabled(false);
    Maker* maker = Add<Maker>("maker");
    Busy* toggled = Add<Busy>("toggled");
    EXPECT_EQ(Frame(), (std::vector<std::string>{"busy.fixed", "busy.update", "busy.late"}))
        << "the made one is not called in the frame it was made";
    ASSERT_NE(maker->made, nullptr);

    later->SetEnabled(true);
    toggled->gameObject()->SetActive(false);
    toggled->gameObject()->SetActive(true);  // back, now after the others
    // The first frame starts the two enabled meanwhile; every frame calls all three.
    const std::vector<std::string> want = {"busy.fixed", "made.update", "later.update",
                                           "busy.update", "busy.late"};
    for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(Frame(), want) << "frame " << frame;
}

// A component without calls is passed over from its first frame on; taking it off, turning
// it off and on again, or destroying it later leaves the others' calls as they were.
TEST_F(FrameCallsTest, ComponentsWithoutCallsComingAndGoingLeaveTheOthersAlone) {
    Quiet* quiet = Add<Quiet>("quiet");
    Busy* first = Add<Busy>("first");
    first->tag = "first";
    Quiet* other = first->gameObject()->AddComponent<Quiet>();
    Add<Busy>("second")->tag = "second";
    Frame();
    Frame();  // the quiet ones have been passed over for every call and left the list
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first.fixed", "second.fixed", "first.update",
                                                 "second.update", "first.late", "second.late"}));
    other->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);  // `first` comes back after `second`
    GameObject::Destroy(quiet->gameObject());
    Frame();
    const std::vector<std::string> want = {"second.fixed", "first.fixed", "second.update",
                                           "first.update", "second.late", "first.late"};
    for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(Frame(), want) << "frame " << frame;
}
