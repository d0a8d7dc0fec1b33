// The frame's layout passes over inactive elements and lays each out again as it becomes
// active. Two identical trees under two root canvases go through the same changes: after each
// frame the reference tree is also laid out whole (inactive elements included, as the frame's
// layout once did), and when the hidden part is shown both must agree bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/rect_transform.h"
#include "platform/routine.h"
#include "platform/scene.h"

using namespace platform;

namespace {

// A canvas with: holder (stretched) > panel (400 x 200, bottom-left at (100, 300)) > child
// (centred, 50 x 20) > leaf (top-right corner); panel > plain (no rect) > under; holder > stash
// (hidden, for moving the panel out of sight). `extra` is for an element a case makes.
struct Tree {
    Canvas* canvas = nullptr;
    RectTransform *holder = nullptr, *panel = nullptr, *child = nullptr, *leaf = nullptr;
    RectTransform *under = nullptr, *stash = nullptr, *extra = nullptr;
    GameObject* plain = nullptr;

    // Every element's rect, for comparing two trees.
    std::vector<RectTransform*> All() const {
        std::vector<RectTransform*> all{holder, panel, child, leaf, under, stash};
        if (extra) all.push_back(extra);
        return all;
    }
};

RectTransform* MakeRect(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

void BuildTree(Tree& t, const char* name) {
    GameObject* canvasObj = GameObject::Create(name);
    t.canvas = canvasObj->AddComponent<Canvas>();
    t.holder = RectTransform::CreateStretched("holder", canvasObj);
    t.panel = MakeRect("panel", t.holder->gameObject(), {0, 0}, {0, 0}, {100, 300}, {400, 200});
    t.child =
        MakeRect("child", t.panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20});
    t.leaf = MakeRect("leaf", t.child->gameObject(), {1, 1}, {1, 1}, {-2, -1}, {10, 6});
    t.plain = GameObject::Create("plain", t.panel->gameObject());
    t.under = MakeRect("under", t.plain, {0.5f, 0.5f}, {0.5f, 0.5f}, {11, 13}, {5, 5});
    t.stash = MakeRect("stash", t.holder->gameObject(), {1, 1}, {1, 1}, {-50, -50}, {80, 80});
    t.stash->gameObject()->SetActive(false);
}

// Records where its rect sits when it is enabled.
class EnableProbe : public Behaviour {
  public:
    Vector3 seen{};
    void OnEnable() override { seen = transform().localPosition; }
};

class InactiveLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        deferred = Tree{};
        reference = Tree{};
        Display::SetOutputSize(540, 960);
        SceneManager::Register("InactiveLayoutScene", [this] {
            BuildTree(deferred, "deferred");
            BuildTree(reference, "reference");
        });
        SceneManager::LoadSceneNow("InactiveLayoutScene");
        Frame();
    }
    void TearDown() override { Engine::Shutdown(); }

    // The frame's layout, then the whole reference tree as the frame's layout once did it.
    void Frame() {
        Canvas::LayoutAll();
        reference.canvas->Layout();
    }
    // Both trees get the same change.
    void Both(const std::function<void(Tree&)>& change) {
        change(deferred);
        change(reference);
    }
    // Every element of the two trees in the same place, with the same layout fields.
    void ExpectSame(const std::string& what) {
        std::vector<RectTransform*> a = deferred.All(), b = reference.All();
        ASSERT_EQ(a.size(), b.size()) << what;
        for (size_t i = 0; i < a.size(); ++i) {
            const std::string at = what + ", " + a[i]->gameObject()->name;
            EXPECT_EQ(a[i]->transform().localPosition, b[i]->transform().localPosition) << at;
            EXPECT_EQ(a[i]->anchoredPosition, b[i]->anchoredPosition) << at;
        }
    }

    Tree deferred, reference;
};

}  // namespace

TEST_F(InactiveLayoutTest, AnElementShownAgainIsWhereLayingItOutEveryFrameWouldPutIt) {
    using Step = std::function<void(Tree&)>;
    const Step hidePanel = [](Tree& t) { t.panel->gameObject()->SetActive(false); };
    const Step showPanel = [](Tree& t) { t.panel->gameObject()->SetActive(true); };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // a frame's layout after each step but the last
    };
    const Case cases[] = {
        {"fields changed while hidden",
         {hidePanel,
          [](Tree& t) {
              t.child->anchoredPosition = {7, -3};
              t.panel->sizeDelta = {300, 120};
              t.leaf->anchorMin = t.leaf->anchorMax = {0, 1};
          },
          showPanel}},
        {"moved through its Transform while hidden",
         {hidePanel,
          [](Tree& t) {
              t.child->transform().localPosition += Vector3{15, -4, 0};
          },
          showPanel}},
        {"moved, then its parent resized, while hidden",
         {hidePanel,
          [](Tree& t) {
              t.child->transform().localPosition += Vector3{-9, 6, 0};
          },
          [](Tree& t) {
              t.panel->sizeDelta = {500, 260};
          },
          showPanel}},
        {"made under a hidden panel, moved after a frame",
         {hidePanel,
          [](Tree& t) {
              t.extra = MakeRect("extra", t.panel->gameObject(), {0, 1}, {0, 1}, {4, -4}, {30, 30});
          },
          [](Tree& t) {
              t.extra->transform().localPosition += Vector3{20, 0, 0};
          },
          showPanel}},
        {"made under a hidden panel and shown in the same frame",
         {hidePanel,
          [](Tree& t) {
              t.extra = MakeRect("extra", t.panel->gameObject(), {1, 0}, {1, 0}, {-4, 4}, {30, 30});
              t.panel->gameObject()->SetActive(true);
          }}},
        {"shown by an ancestor",
         {[](Tree& t) { t.holder->gameObject()->SetActive(false); },
          [](Tree& t) {
              t.child->anchoredPosition = {-20, 8};
          },
          [](Tree& t) { t.holder->gameObject()->SetActive(true); }}},
        {"shown by a new parent",
         {[](Tree& t) { t.panel->transform().SetParent(&t.stash->transform(), false); },
          [](Tree& t) {
              t.panel->anchoredPosition = {30, 40};
              t.child->transform().localPosition += Vector3{3, 3, 0};
          },
          [](Tree& t) { t.panel->transform().SetParent(&t.holder->transform(), false); }}},
        {"below an object without a rect",
         {[](Tree& t) { t.plain->SetActive(false); },
          [](Tree& t) {
              t.under->anchoredPosition = {-6, 2};
          },
          [](Tree& t) { t.plain->SetActive(true); }}},
        {"a hidden element inside a panel that is shown",
         {[](Tree& t) { t.leaf->gameObject()->SetActive(false); }, hidePanel,
          [](Tree& t) {
              t.child->sizeDelta = {90, 40};
          },
          showPanel,
          [](Tree& t) {
              t.leaf->anchoredPosition = {-5, -5};
          },
          [](Tree& t) { t.leaf->gameObject()->SetActive(true); }}},
    };
    for (const Case& c : cases) {
        TearDown();  // a fresh pair of trees for each case
        SetUp();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Both(c.steps[i]);
            if (i + 1 < c.steps.size()) Frame();
        }
        ExpectSame(std::string(c.what) + ", as it is shown");
        Frame();
        ExpectSame(std::string(c.what) + ", a frame later");
    }
}

TEST_F(InactiveLayoutTest, WhatIsShownIsLaidOutBeforeItsComponentsAreEnabled) {
    auto* probe = deferred.child->gameObject()->AddComponent<EnableProbe>();
    deferred.panel->gameObject()->SetActive(false);
    Frame();
    deferred.child->anchoredPosition = {7, -3};
    Frame();
    // Passed over while hidden: still where the last layout put it, at the panel's centre.
    EXPECT_EQ(deferred.child->transform().localPosition, (Vector3{200, 100, 0}));
    deferred.panel->gameObject()->SetActive(true);
    EXPECT_EQ(probe->seen, (Vector3{207, 97, 0}));
    EXPECT_EQ(deferred.child->transform().localPosition, (Vector3{207, 97, 0}));
}

TEST_F(InactiveLayoutTest, AskingForALayoutStillReachesHiddenElements) {
    deferred.panel->gameObject()->SetActive(false);
    Frame();
    deferred.child->anchoredPosition = {10, 0};
    deferred.canvas->Layout();
    EXPECT_EQ(deferred.child->transform().localPosition, (Vector3{210, 100, 0}));
    deferred.under->anchoredPosition = {1, 2};
    deferred.panel->ApplyLayoutRecursive();
    EXPECT_EQ(deferred.under->transform().localPosition, (Vector3{1, 2, 0}));
}

// Changes made over several frames while hidden come in at once when shown: a move of the
// Transform is kept on top of an anchored position set after it (as within one frame).
TEST_F(InactiveLayoutTest, ChangesWhileHiddenComeInTogetherWhenShown) {
    deferred.panel->gameObject()->SetActive(false);
    deferred.child->transform().localPosition += Vector3{5, 0, 0};
    Frame();
    deferred.child->anchoredPosition = {0, 9};
    Frame();
    deferred.panel->gameObject()->SetActive(true);
    EXPECT_EQ(deferred.child->anchoredPosition, (Vector2{5, 9}));
    EXPECT_EQ(deferred.child->transform().localPosition, (Vector3{205, 109, 0}));
}

// An element under a canvas the frame does not lay out has had no layout: a move of its
// Transform before the canvas shows is replaced by its first layout, as ever.
TEST_F(InactiveLayoutTest, AnElementOfAHiddenCanvasGetsItsFirstLayoutWhenTheCanvasShows) {
    deferred.canvas->gameObject()->SetActive(false);
    RectTransform* late =
        MakeRect("late", deferred.holder->gameObject(), {0, 0}, {0, 0}, {40, 50}, {10, 10});
    Frame();
    late->transform().localPosition = {1, 1, 0};
    Frame();
    EXPECT_EQ(late->transform().localPosition, (Vector3{1, 1, 0})) << "not laid out yet";
    deferred.canvas->gameObject()->SetActive(true);
    Frame();
    const Vector2 half = deferred.holder->size() * 0.5f;
    EXPECT_EQ(late->transform().localPosition, (Vector3{40 - half.x, 50 - half.y, 0}));
    EXPECT_EQ(late->anchoredPosition, (Vector2{40, 50}));
}

// An element made this frame is first laid out by the frame's layout even when it is shown
// before then: a move of its Transform before that layout is replaced by it, as ever.
TEST_F(InactiveLayoutTest, AnElementMadeThisFrameWaitsForTheFramesLayoutWhenShown) {
    deferred.panel->gameObject()->SetActive(false);
    RectTransform* fresh =
        MakeRect("fresh", deferred.panel->gameObject(), {0, 0}, {0, 0}, {8, 9}, {10, 10});
    deferred.panel->gameObject()->SetActive(true);
    fresh->transform().localPosition = {100, 100, 0};
    Frame();
    EXPECT_EQ(fresh->transform().localPosition, (Vector3{8, 9, 0}));
    EXPECT_EQ(fresh->anchoredPosition, (Vector2{8, 9}));
}
