/*
 * Drives the event system from queued pointer input to handler calls and checks who hears what,
 * and in which order. A test builds elements with fixed hit rectangles, queues pointer events and
 * runs engine frames; the handler components append to one shared log, which is compared with an
 * exact sequence. The fixture starts every test from an empty scene and an empty log, so an
 * expected sequence holds only what that test caused. Buttons are checked through click counters
 * instead, and a few tests also query the event system directly.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/canvas_group.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "platform/ui/button.h"

using namespace platform;

namespace {
// Shared by the handler components below and outlives a single test, so SetUp clears it; tests
// with several phases clear it again between them.
std::vector<std::string> g_log;

// An interface element that is hit inside a fixed canvas rectangle.
class HitBox : public Renderer {
  public:
    // Given as x, y, width, height: {200, 0, 100, 100} spans x from 200 to 300, so a pointer at
    // (250, 50) hits it.
    Rect area;
    bool target = true;
    void Render(DrawContext&) override {}
    bool IsInterface() const override { return true; }
    // Reads the field on each call, so a test can turn the element off as a target after creating
    // it.
    bool RaycastTarget() const override { return target; }
    // Tests the point against `area` alone and ignores the transform. A child's rectangle is
    // therefore in canvas units, not relative to its parent, and moving an element under another
    // parent leaves its hit area where it was.
    bool Raycast(Vector2 p) const override { return area.Contains(p); }
};

// Writes every event it gets as "<object>.<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    void OnPointerDown(PointerEventData&) override { g_log.push_back(name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(name() + ".click"); }
};

// Has no down or up handler, so on a child it separates the two searches: the click stops here
// while the press goes on to a parent.
class ClickOnly : public Behaviour, public IPointerClickHandler {
  public:
    void OnPointerClick(PointerEventData&) override { g_log.push_back(name() + ".click"); }
};

// Handles no press or click events, so an object carrying only this logs nothing until a drag
// begins.
class Dragger : public Behaviour,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
  public:
    std::vector<Vector2> deltas;
    // Copied when the drag begins, because the event data belongs to the caller and is only
    // borrowed for the call.
    Vector2 pressPosition;
    void OnBeginDrag(PointerEventData& e) override {
        g_log.push_back(name() + ".begin");
        pressPosition = e.pressPosition;
    }
    void OnDrag(PointerEventData& e) override {
        g_log.push_back(name() + ".drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(name() + ".end"); }
};

class EventSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        EventSystem::Install();
        Input::Reset();
        EventSystem::Reset();
        // The scene's builder is empty, so loading it gives a test no elements to start with.
        // Tests load it again by this name to drop what they built.
        SceneManager::Register("EventSystemTest", [] {});
        SceneManager::LoadSceneNow("EventSystemTest");
    }
    void TearDown() override {
        EventSystem::Reset();
        Input::Reset();
        Engine::Shutdown();
    }
    // An element named `name` covering `area` (canvas units), under `parent` if given.
    static HitBox* Element(const std::string& name, Rect area, GameObject* parent = nullptr) {
        // Returns the HitBox rather than its object so callers can still set `target` or
        // `sortingOrder`; handlers are added through gameObject(). With equal sorting orders, the
        // element created later lies on top.
        auto* box = GameObject::Create(name, parent)->AddComponent<HitBox>();
        box->area = area;
        return box;
    }
    // Runs one frame per event, so a Tap spreads its press and release over two frames. A test
    // that needs both in one frame has to queue them itself.
    static void Send(PointerKind kind, Vector2 p) {
        Input::QueuePointer(kind, p);
        Engine::Frame(1 / 60.f);
    }
    static void Tap(Vector2 p) {
        Send(PointerKind::Down, p);
        Send(PointerKind::Up, p);
    }
};
}  // namespace

TEST_F(EventSystemTest, TheTopmostElementTakesTheClick) {
    Element("back", {0, 0, 500, 500})->gameObject()->AddComponent<Recorder>();
    Element("front", {100, 100, 100, 100})->gameObject()->AddComponent<Recorder>();
    Tap({150, 150});
    EXPECT_EQ(g_log, (std::vector<std::string>{"front.down", "front.up", "front.click"}));
    g_log.clear();
    // Inside "back" only: "front" ends at 200 on both axes.
    Tap({300, 300});
    EXPECT_EQ(g_log, (std::vector<std::string>{"back.down", "back.up", "back.click"}));
}

TEST_F(EventSystemTest, SortingOrderBeatsHierarchyOrder) {
    HitBox* first = Element("first", {0, 0, 500, 500});
    // "second" is created later and would win on hierarchy order, so only this value puts "first"
    // on top.
    first->sortingOrder = 5;
    first->gameObject()->AddComponent<Recorder>();
    Element("second", {0, 0, 500, 500})->gameObject()->AddComponent<Recorder>();
    Tap({10, 10});
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.down", "first.up", "first.click"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
    Element("a", {0, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Element("b", {200, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Send(PointerKind::Down, {50, 50});
    Send(PointerKind::Move, {250, 50});
    Send(PointerKind::Up, {250, 50});
    // The release goes to the pressed object wherever it happens; no one gets a click.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down", "a.up"}));
    g_log.clear();
    Send(PointerKind::Down, {50, 50});
    Send(PointerKind::Move, {250, 50});
    // Leaving the pressed object does not cancel the click for good; what counts is where the
    // pointer is at the release.
    Send(PointerKind::Move, {60, 60});
    Send(PointerKind::Up, {60, 60});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down", "a.up", "a.click"}))
        << "back over it before release";
}

TEST_F(EventSystemTest, ReleasingOffEveryElementStillReleasesThePress) {
    Element("a", {0, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Send(PointerKind::Down, {50, 50});
    Send(PointerKind::Up, {900, 900});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down", "a.up"}));
}

TEST_F(EventSystemTest, HandlersOnTheNearestParentTakeTheEvents) {
    HitBox* panel = Element("panel", {0, 0, 400, 400});
    panel->gameObject()->AddComponent<Recorder>();
    GameObject* icon = Element("icon", {10, 10, 50, 50}, panel->gameObject())->gameObject();
    // Neither the label nor the icon has a handler, so the events climb two levels to reach the
    // panel.
    Element("label", {10, 10, 50, 50}, icon);
    Tap({20, 20});
    EXPECT_EQ(g_log, (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
    // A child with a click handler of its own takes the click; the parent still gets down/up.
    g_log.clear();
    icon->AddComponent<ClickOnly>();
    Tap({20, 20});
    EXPECT_EQ(g_log, (std::vector<std::string>{"panel.down", "panel.up", "icon.click"}));
}

TEST_F(EventSystemTest, SkippedElementsLetTheOneBelowTakeThePointer) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; they work only on
        // the element passed in.
        void (*block)(HitBox* front);
    };
    const Case cases[] = {
        {"object inactive", [](HitBox* f) { f->gameObject()->SetActive(false); }},
        {"renderer disabled", [](HitBox* f) { f->SetEnabled(false); }},
        {"not a raycast target", [](HitBox* f) { f->target = false; }},
        {"group does not block raycasts",
         [](HitBox* f) {
             // Created after "below", so "front" still comes later in the hierarchy once it is
             // moved under the group. The tap gets through because of the flag, not because the
             // order changed.
             GameObject* group = GameObject::Create("group");
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             f->transform().SetParent(&group->transform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case without the elements of the one before, which would otherwise lie under
        // the same point.
        SceneManager::LoadSceneNow("EventSystemTest");
        g_log.clear();
        Element("below", {0, 0, 500, 500})->gameObject()->AddComponent<Recorder>();
        HitBox* front = Element("front", {0, 0, 500, 500});
        front->gameObject()->AddComponent<Recorder>();
        c.block(front);
        Tap({10, 10});
        EXPECT_EQ(g_log, (std::vector<std::string>{"below.down", "below.up", "below.click"}));
    }
}

TEST_F(EventSystemTest, AnElementWithoutHandlersBlocksTheOnesBelow) {
    Element("below", {0, 0, 500, 500})->gameObject()->AddComponent<Recorder>();
    Element("cover", {0, 0, 500, 500});
    Tap({10, 10});
    EXPECT_TRUE(g_log.empty());
    // The raycast reports the element that was hit, whether or not anything on it or above it
    // handles events.
    EXPECT_EQ(EventSystem::RaycastTop({10, 10})->gameObject()->name, "cover");
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    HitBox* box = Element("ButtonPlay", {0, 0, 200, 100});
    auto* button = box->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    button->AddListener([&] { clicks += 10; });
    Tap({50, 50});
    // Both ways of adding a callback run once per click: 1 from onClick plus 10 from AddListener.
    // A missed or doubled call would show in the digits.
    EXPECT_EQ(clicks, 11);
    button->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 11);
    button->interactable = true;
    // The group sits on the button's own object, and turning it off blocks the click even though
    // the button itself is interactable again.
    auto* group = box->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 11) << "a group with interaction off";
    group->interactable = true;
    Tap({50, 50});
    EXPECT_EQ(clicks, 22);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    HitBox* box = Element("ball", {0, 0, 300, 300});
    auto* drag = box->gameObject()->AddComponent<Dragger>();
    box->gameObject()->AddComponent<ClickOnly>();
    Send(PointerKind::Down, {100, 100});
    Send(PointerKind::Move, {105, 100});  // within the threshold
    EXPECT_TRUE(g_log.empty());
    // Now 30 units from the press, which is past the threshold. Begin and the first drag both come
    // from this one move.
    Send(PointerKind::Move, {130, 100});
    Send(PointerKind::Move, {130, 120});
    Send(PointerKind::Up, {130, 120});
    // The dragged object is also the one that was pressed, so the drag does not cost it the click,
    // and the click arrives before the end of the drag.
    EXPECT_EQ(g_log, (std::vector<std::string>{"ball.begin", "ball.drag", "ball.drag", "ball.click",
                                               "ball.end"}));
    // The point of the press itself, not the point where the threshold was crossed.
    EXPECT_EQ(drag->pressPosition, (Vector2{100, 100}));
    // The first delta counts from the previous move, not from the press: 130 - 105 = 25. The 5
    // units moved within the threshold are never reported as a drag.
    EXPECT_EQ(drag->deltas, (std::vector<Vector2>{{25, 0}, {0, 20}}));
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick) {
    HitBox* list = Element("list", {0, 0, 500, 500});
    list->gameObject()->AddComponent<Dragger>();
    Element("item", {0, 0, 100, 100}, list->gameObject())->gameObject()->AddComponent<Recorder>();
    Send(PointerKind::Down, {50, 50});
    // The item has no drag handler, so the list takes the drag. As that is not the pressed object,
    // the item gets its release at once, between the list's begin and its first drag.
    Send(PointerKind::Move, {50, 90});
    // Still over the item, yet it gets no click and no second release, since its press ended when
    // the drag began.
    Send(PointerKind::Up, {50, 90});
    EXPECT_EQ(g_log, (std::vector<std::string>{"item.down", "list.begin", "item.up", "list.drag",
                                               "list.end"}));
}

TEST_F(EventSystemTest, AnObjectDestroyedDuringThePressGetsNothingMore) {
    HitBox* box = Element("a", {0, 0, 100, 100});
    box->gameObject()->AddComponent<Recorder>();
    Send(PointerKind::Down, {50, 50});
    GameObject::Destroy(box->gameObject());
    // Lets a frame pass after Destroy, so the release arrives in a later frame than the
    // destruction.
    Engine::Frame(1 / 60.f);
    Send(PointerKind::Up, {50, 50});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down"}));
    // A scene change in the middle of a press drops it too.
    Element("b", {0, 0, 100, 100})->gameObject()->AddComponent<Recorder>();
    Send(PointerKind::Down, {50, 50});
    SceneManager::LoadSceneNow("EventSystemTest");
    Send(PointerKind::Up, {50, 50});
    // The log was not cleared in between, so "a.down" is left from the first half and "b.down" is
    // the only new entry.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down", "b.down"}));
}

TEST_F(EventSystemTest, PointerOverInterfaceFollowsThePointer) {
    // Has no handlers: being over the interface depends on the hit alone, and a plain move is
    // enough to update it.
    Element("panel", {0, 0, 100, 100});
    Send(PointerKind::Move, {50, 50});
    EXPECT_TRUE(EventSystem::IsPointerOverInterface());
    Send(PointerKind::Move, {500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverInterface());
}

// A phone's quick tap can reach the game as a press and its release in one frame. A button
// over a full-screen area that acts on the press (a mini-game's fire area) must take that tap
// as a click, and the area below must get nothing; a tap beside the button still reaches it.
TEST_F(EventSystemTest, APressAndReleaseInOneFrameClickTheButtonOverAPressArea) {
    HitBox* area = Element("Fire", {0, 0, 1080, 1920});
    area->gameObject()->AddComponent<Recorder>();
    HitBox* box = Element("ButtonPause", {30, 1720, 170, 170});
    box->sortingOrder = 10;
    auto* button = box->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    for (int frames : {0, 1, 9}) {  // released in the same frame, the next one, or later
        SCOPED_TRACE(frames);
        g_log.clear();
        clicks = 0;
        Input::QueuePointer(PointerKind::Down, {100, 1800});
        // With 0 this loop does nothing, so the press and the release are both handled by the
        // single frame below.
        for (int i = 0; i < frames; ++i) Engine::Frame(1 / 60.f);
        Input::QueuePointer(PointerKind::Up, {100, 1800});
        Engine::Frame(1 / 60.f);
        EXPECT_EQ(clicks, 1);
        // The message is evaluated only when the check fails, that is when the log has an entry,
        // so front() is not called on an empty log.
        EXPECT_TRUE(g_log.empty()) << "the area under the button heard " << g_log.front();
        EXPECT_EQ(EventSystem::Current(), nullptr) << "the press is over";
    }
    g_log.clear();
    clicks = 0;
    // Outside the button, whose rectangle spans x 30 to 200 and y 1720 to 1890, so the area below
    // gets the whole tap within one frame.
    Input::QueuePointer(PointerKind::Down, {540, 900});
    Input::QueuePointer(PointerKind::Up, {540, 900});
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Fire.down", "Fire.up", "Fire.click"}));
    EXPECT_EQ(clicks, 0);
}
