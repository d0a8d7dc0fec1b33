/*
 * Checks the order in which renderers are drawn, comparing the names from `SortedForDrawing()`
 * with an expected list. Layer decides first, then sorting order, then depth-first place in the
 * hierarchy; interface elements take their order from a canvas, and objects kept across loads
 * follow the active scene on a tie. The later tests change a live scene and ask again, since
 * canvases, groups and the list itself may be kept between calls. No device is needed, as nothing
 * is drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"

using namespace platform;

namespace {
class SortingTest : public ::testing::Test {
  protected:
    void TearDown() override { Engine::Shutdown(); }
    // Builds a scene with `build` and makes it active.
    static void Build(std::function<void()> build) {
        // Registering the same name again must replace the earlier builder, because one test
        // builds several scenes in turn. The load runs the builder before it returns, so pointers
        // filled in by `build` are ready for the caller.
        SceneManager::Register("SortingScene", std::move(build));
        SceneManager::LoadSceneNow("SortingScene");
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (Renderer* r : SortedForDrawing()) out.push_back(r->gameObject()->name);
        return out;
    }
    // The renderer gets no image, and still counts for sorting. A null parent makes the object a
    // root, placed after the roots made before it.
    static SpriteRenderer* Sprite(const std::string& name, int layer, int order,
                                  GameObject* parent = nullptr) {
        auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    }
};
}  // namespace

TEST_F(SortingTest, LayerThenOrderThenDepthFirstHierarchy) {
    // "front" is made first but comes last, since layer 1 outweighs any order in layer 0.
    // "parent", "child" and "sibling" tie at order 2, so the hierarchy decides, and "child" comes
    // before "sibling" because a subtree is finished before the next root.
    Build([] {
        Sprite("front", 1, 0);
        auto* parent = Sprite("parent", 0, 2)->gameObject();
        Sprite("child", 0, 2, parent);
        Sprite("back", 0, -5);
        Sprite("sibling", 0, 2);  // after parent's subtree
        Sprite("order3", 0, 3);
    });
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"back", "parent", "child", "sibling", "order3", "front"}));
}

TEST_F(SortingTest, InterfaceElementsSortWithTheirCanvasBetweenWorldRenderers) {
    // The keys are floor 3, panel and button 5, pet 7 and popup 10. If the image's own 100
    // counted, "panel" would come after "popup".
    Build([] {
        auto* canvasObj = GameObject::Create("canvas");
        auto* canvas = canvasObj->AddComponent<Canvas>();
        canvas->sortingOrder = 5;
        auto* panel = GameObject::Create("panel", canvasObj);
        auto* bg = panel->AddComponent<Image>();
        bg->sortingOrder = 100;  // ignored: the canvas's order counts
        GameObject::Create("button", panel)->AddComponent<Image>();
        Sprite("pet", 0, 7);
        Sprite("floor", 0, 3);
        auto* top = GameObject::Create("topCanvas")->AddComponent<Canvas>();
        top->sortingOrder = 10;
        GameObject::Create("popup", top->gameObject())->AddComponent<Image>();
    });
    EXPECT_EQ(Names(), (std::vector<std::string>{"floor", "panel", "button", "pet", "popup"}));
}

TEST_F(SortingTest, NestedCanvasUsesItsRootUnlessItOverridesSorting) {
    // "inner" sorts at the root's 1 because its own canvas does not override, so the 50 has no
    // effect. "overInner" sorts at -1, which puts it before "world" at 0.
    Build([] {
        auto* root = GameObject::Create("root");
        root->AddComponent<Canvas>()->sortingOrder = 1;
        auto* nested = GameObject::Create("nested", root);
        nested->AddComponent<Canvas>()->sortingOrder = 50;
        GameObject::Create("inner", nested)->AddComponent<Image>();
        auto* over = GameObject::Create("over", root);
        auto* oc = over->AddComponent<Canvas>();
        oc->overrideSorting = true;
        oc->sortingOrder = -1;
        GameObject::Create("overInner", over)->AddComponent<Image>();
        Sprite("world", 0, 0);
    });
    EXPECT_EQ(Names(), (std::vector<std::string>{"overInner", "world", "inner"}));
}

TEST_F(SortingTest, DisabledAndInactiveRenderersAreLeftOut) {
    SpriteRenderer* off = nullptr;
    GameObject* hidden = nullptr;
    Build([&] {
        Sprite("a", 0, 0);
        off = Sprite("off", 0, 0);
        hidden = GameObject::Create("hiddenParent");
        Sprite("hiddenChild", 0, 0, hidden);
        Sprite("b", 0, 0);
    });
    off->SetEnabled(false);
    hidden->SetActive(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    // Switched on again, both return to their places in the hierarchy instead of joining the end
    // of the list.
    off->SetEnabled(true);
    hidden->SetActive(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "off", "hiddenChild", "b"}));
}

TEST_F(SortingTest, KeptObjectsComeAfterTheActiveSceneAtEqualOrder) {
    Build([] {
        auto* kept = Sprite("kept", 0, 0)->gameObject();
        // "kept" was made before "scene" and ties with it on layer and order, so creation time
        // alone would put it first. "first" is not kept and goes away with its scene at the next
        // load.
        GameObject::DontDestroyOnLoad(kept);
        Sprite("first", 0, 0);
    });
    SceneManager::Register("Second", [] { Sprite("scene", 0, 0); });
    SceneManager::LoadSceneNow("Second");
    EXPECT_EQ(Names(), (std::vector<std::string>{"scene", "kept"}));
}

TEST_F(SortingTest, DestroyedRendererLeavesTheRegistry) {
    GameObject* obj = nullptr;
    Build([&] { obj = Sprite("gone", 0, 0)->gameObject(); });
    ASSERT_EQ(Renderer::All().size(), 1u);
    GameObject::Destroy(obj);
    // `Destroy` is given a frame to take effect before the registry is checked;
    // `DestroyImmediate`, used further down, needs none.
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(Renderer::All().empty());
    EXPECT_TRUE(SortedForDrawing().empty());
}

// A renderer keeps its canvas and its groups between frames: each must be found again when
// a group or a canvas is added above it, it moves under another canvas, or a group goes.
TEST_F(SortingTest, ACanvasOrGroupAddedMovedOrRemovedAboveARendererCountsAtOnce) {
    GameObject *panel = nullptr, *other = nullptr;
    Image* image = nullptr;
    Build([&] {
        auto* first = GameObject::Create("first");
        first->AddComponent<Canvas>()->sortingOrder = 1;
        panel = GameObject::Create("panel", first);
        image = GameObject::Create("image", panel)->AddComponent<Image>();
        Sprite("pet", 0, 2);
        other = GameObject::Create("second");
        other->AddComponent<Canvas>()->sortingOrder = 3;
    });
    // The image draws at its canvas's order 1, before the pet at 2. Apart from the destroyed
    // group, the changes below are checked without running a frame in between, so a kept canvas or
    // group has to be dropped at the change itself.
    EXPECT_EQ(Names(), (std::vector<std::string>{"image", "pet"}));
    EXPECT_FLOAT_EQ(image->groupAlpha(), 1);

    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    EXPECT_FLOAT_EQ(image->groupAlpha(), 0.5f);
    group->alpha = 0.25f;  // a field change needs no new look-up
    EXPECT_FLOAT_EQ(image->groupAlpha(), 0.25f);
    // A disabled group counts as alpha 1 but keeps its own value, which is why 0.25 is back when
    // the image returns under the panel.
    group->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->groupAlpha(), 1);
    group->SetEnabled(true);

    // Under the second canvas the image sorts after the pet and leaves the group behind.
    image->transform().SetParent(&other->transform());
    EXPECT_EQ(image->canvas(), other->GetComponent<Canvas>());
    EXPECT_EQ(Names(), (std::vector<std::string>{"pet", "image"}));
    EXPECT_FLOAT_EQ(image->groupAlpha(), 1);

    // Back under the panel, then its group destroyed.
    image->transform().SetParent(&panel->transform());
    EXPECT_FLOAT_EQ(image->groupAlpha(), 0.25f);
    GameObject::Destroy(group);
    Engine::Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(image->groupAlpha(), 1);
    // Compares the value the renderer keeps with one worked out from the hierarchy by the static
    // function.
    EXPECT_FLOAT_EQ(image->groupAlpha(), CanvasGroup::AlphaOf(image->gameObject()));

    // A canvas of its own that overrides the sorting, added later.
    auto* own = image->gameObject()->AddComponent<Canvas>();
    // The new canvas sits beneath the first one, so without the override the image would sort at
    // order 1, before the pet. With it, 9 puts the image after the pet at 2.
    own->overrideSorting = true;
    own->sortingOrder = 9;
    EXPECT_EQ(image->canvas(), own);
    EXPECT_EQ(Names(), (std::vector<std::string>{"pet", "image"}));
}

// The draw list taken once, then each change that can move a renderer in it: the next list
// is the list a fresh scene with the change already made gives.
TEST_F(SortingTest, EachChangeAfterAListShowsInTheNextOne) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each change runs on two different scenes, so it looks its objects up by name when it runs
    // rather than holding pointers into the first one.
    auto find = [](const char* name) { return GameObject::Find(name); };
    // The starting list is a, b, c, d, image. Moving "d" under "b" gives a, b, d, c, image;
    // keeping "a" moves its whole subtree behind the active scene's ties, giving d, a, b, c,
    // image; canvas order -3 brings "image" to the front.
    const Case cases[] = {
        {"moved among its siblings", [&] { find("c")->transform().SetAsFirstSibling(); }},
        {"a root moved to the end", [&] { find("a")->transform().SetAsLastSibling(); }},
        {"hidden", [&] { find("b")->SetActive(false); }},
        {"a parent hidden", [&] { find("a")->SetActive(false); }},
        {"switched off",
         [&] { find("c")->GetComponent<SpriteRenderer>()->SetEnabled(false); }},
        {"made", [&] { Sprite("new", 0, 0, find("a")); }},
        {"destroyed", [&] { GameObject::DestroyImmediate(find("b")); }},
        {"moved under another parent",
         [&] { find("d")->transform().SetParent(&find("b")->transform()); }},
        {"kept across loads", [&] { GameObject::DontDestroyOnLoad(find("a")); }},
        {"its order changed",
         [&] { find("c")->GetComponent<SpriteRenderer>()->sortingOrder = -1; }},
        {"its layer changed",
         [&] { find("b")->GetComponent<SpriteRenderer>()->sortingLayer = 2; }},
        {"its canvas's order changed",
         [&] { find("canvas")->GetComponent<Canvas>()->sortingOrder = -3; }},
    };
    // a > (b, c) world sprites at order 0, d after them; a canvas at order 1 with one image.
    auto build = [&] {
        auto* a = Sprite("a", 0, 0)->gameObject();
        Sprite("b", 0, 0, a);
        Sprite("c", 0, 0, a);
        Sprite("d", 0, 0);
        auto* canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>()->sortingOrder = 1;
        GameObject::Create("image", canvas)->AddComponent<Image>();
    };
    for (const Case& c : cases) {
        Build(build);
        // The list is taken twice before the change, so one that is stored on the first call or
        // reused on the second is in place when the change comes.
        const std::vector<std::string> before = Names();
        (void)Names();  // kept now
        c.change();
        const std::vector<std::string> changed = Names();
        // The first scene has to be gone before the second is built, or a lookup by name could
        // find an object of the old one.
        Engine::Shutdown();
        // The change happens inside the builder, before this scene's list has been asked for, so
        // the result cannot come from a list kept earlier.
        Build([&] {
            build();
            c.change();
        });
        const std::vector<std::string> fresh = Names();
        // Guards the case itself: if the change left the order as it was, a stale list would pass
        // the comparison that follows.
        EXPECT_NE(before, fresh) << c.name << ": the change does not move anything";
        EXPECT_EQ(changed, fresh) << c.name;
        Engine::Shutdown();
    }
}
