// What the engine keeps between frames instead of looking it up again: the rect, canvas and
// canvas group of an object, world matrices, and the atlas region a sprite draws from. Each
// case takes the kept value first, then changes what it was made from, and checks that the
// next look-up (or the next drawn frame) follows the change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/lifecycle.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/picture_atlas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/scene.h"

using namespace platform;

namespace {

// A device that keeps every draw of the frame (textures are numbered handles).
class KeepingDevice : public RenderDevice {
  public:
    struct Draw {
        const Texture* texture;
        std::vector<Vertex> vertices;
    };
    std::vector<Draw> draws;
    std::vector<std::shared_ptr<Texture>> created;

    std::shared_ptr<Texture> CreateTexture(const uint8_t*, int width, int height, bool) override {
        auto tex = std::make_shared<Texture>();
        tex->width = width;
        tex->height = height;
        tex->native = reinterpret_cast<void*>(created.size() + 1);
        created.push_back(tex);
        return tex;
    }
    void UpdateTexture(Texture&, int, int, int, int, const uint8_t*) override {}
    void DestroyTexture(Texture& tex) override { tex.native = nullptr; }
    void SetCanvasSize(int, int) override {}
    void BeginFrame(Color) override { draws.clear(); }
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int*,
                      int) override {
        draws.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount)});
    }
    void SetClip(Rect) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void EndFrame() override {}
    void OutputSize(int& w, int& h) override { w = 540, h = 960; }
    const char* Name() const override { return "keeping"; }
};

class EngineCachesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Engine::Shutdown();
        if (CurrentDevice() == &device) SetCurrentDevice(nullptr);
        Resources::ClearCache();
        PictureAtlas::Clear();
    }
    // Builds a scene with `build` and makes it active.
    static void Build(std::function<void()> build) {
        SceneManager::Register("CachesScene", std::move(build));
        SceneManager::LoadSceneNow("CachesScene");
    }
    // Draws one frame on the keeping device.
    void DrawFrame() {
        SetCurrentDevice(&device);
        RenderSystem::RenderFrame();
    }
    KeepingDevice device;
};

// The product of the local matrices from the root down, worked out afresh.
Matrix4 ChainProduct(const Transform& t) {
    Matrix4 local = Matrix4::TRS(t.localPosition, t.localRotation, t.localScale);
    return t.parent() ? ChainProduct(*t.parent()) * local : local;
}

void ExpectSameMatrix(const Matrix4& got, const Matrix4& want, const std::string& what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(got.m[r][c], want.m[r][c]) << what << " at " << r << "," << c;
}

}  // namespace

// A grandchild's world matrix, taken once, then every kind of change up its chain: each
// shows in the next matrix and in the points mapped through it.
TEST_F(EngineCachesTest, WorldMatricesFollowEveryChangeUpTheChain) {
    struct Case {
        const char* name;
        std::function<void(Transform& root, Transform& parent, Transform& child,
                           Transform& other)>
            change;
    };
    const Case cases[] = {
        {"parent moved", [](auto&, auto& p, auto&, auto&) { p.localPosition = {3, -2, 0}; }},
        {"root turned",
         [](auto& r, auto&, auto&, auto&) { r.localRotation = Quaternion::Euler({0, 0, 90}); }},
        {"root scaled", [](auto& r, auto&, auto&, auto&) { r.localScale = {2, 0.5f, 1}; }},
        {"child's own scale", [](auto&, auto&, auto& c, auto&) { c.localScale = {-1, 1, 1}; }},
        {"child under another parent",
         [](auto&, auto&, auto& c, auto& o) { c.SetParent(&o, false); }},
        {"child to the top", [](auto&, auto&, auto& c, auto&) { c.SetParent(nullptr, false); }},
        {"other parent moved after the move",
         [](auto&, auto&, auto& c, auto& o) {
             c.SetParent(&o, false);
             (void)c.localToWorldMatrix();
             o.localPosition = {-4, 1, 0};
         }},
        {"a zero turned into minus zero",
         [](auto&, auto& p, auto&, auto&) { p.localPosition = {-0.f, 1, 0}; }},
    };
    for (const Case& c : cases) {
        Transform *root = nullptr, *parent = nullptr, *child = nullptr, *other = nullptr;
        Build([&] {
            GameObject* r = GameObject::Create("root");
            r->transform().localPosition = {1, 1, 0};
            GameObject* p = GameObject::Create("parent", r);
            p->transform().localPosition = {0, 1, 0};
            p->transform().SetLocalEulerAngles({0, 0, 30});
            GameObject* ch = GameObject::Create("child", p);
            ch->transform().localPosition = {2, 0, 0};
            GameObject* o = GameObject::Create("other");
            o->transform().localPosition = {5, 5, 0};
            o->transform().localScale = {3, 3, 1};
            root = &r->transform();
            parent = &p->transform();
            child = &ch->transform();
            other = &o->transform();
        });
        const Vector3 before = child->TransformPoint({1, 1, 0});
        (void)child->localToWorldMatrix();  // kept now, all the way up
        c.change(*root, *parent, *child, *other);
        ExpectSameMatrix(child->localToWorldMatrix(), ChainProduct(*child), c.name);
        const Vector3 after = child->TransformPoint({1, 1, 0});
        const Vector3 want = ChainProduct(*child).MultiplyPoint({1, 1, 0});
        EXPECT_FLOAT_EQ(after.x, want.x) << c.name;
        EXPECT_FLOAT_EQ(after.y, want.y) << c.name;
        if (std::string(c.name) != "a zero turned into minus zero") {
            EXPECT_FALSE(after.x == before.x && after.y == before.y) << c.name << " did not move";
        }
        Engine::Shutdown();
    }
}

// A sprite drawn once, then its parent moved: the next frame draws it at the new place.
TEST_F(EngineCachesTest, ASpriteWhoseParentMovedDrawsAtTheNewPlace) {
    SpriteRenderer* sprite = nullptr;
    Build([&] {
        GameObject* parent = GameObject::Create("parent");
        sprite = GameObject::Create("sprite", parent)->AddComponent<SpriteRenderer>();
        const uint8_t white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255};
        sprite->sprite.texture = Resources::CreateTexture(white, 2, 2, "white");
        sprite->sprite.rect = {0, 0, 2, 2};
    });
    DrawFrame();
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<Vertex> first = device.draws[0].vertices;
    sprite->transform().parent()->localPosition = {1, 0, 0};  // one world unit right
    DrawFrame();
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<Vertex>& moved = device.draws[0].vertices;
    ASSERT_EQ(moved.size(), first.size());
    const float unit = 1920.f / 10;  // the default view: ten world units from top to bottom
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].position.x - first[i].position.x, unit, 1e-3f) << i;
        EXPECT_FLOAT_EQ(moved[i].position.y, first[i].position.y) << i;
    }
    // After the frame the matrices are worked out as ever: a move between frames shows at
    // once, not only in the next drawn frame.
    sprite->transform().parent()->localPosition = {-2, 3, 0};
    ExpectSameMatrix(sprite->transform().localToWorldMatrix(), ChainProduct(sprite->transform()),
                     "moved after a frame");
}

// Components taken off an object leave its slots: the next look-up finds the next component
// of that kind on the object, or nothing, and renderers below see the change.
TEST_F(EngineCachesTest, RemovedComponentsLeaveTheirSlots) {
    GameObject *canvasObj = nullptr, *panel = nullptr;
    Image* image = nullptr;
    CanvasGroup *first = nullptr, *second = nullptr;
    Build([&] {
        canvasObj = GameObject::Create("canvas");
        canvasObj->AddComponent<Canvas>();
        panel = GameObject::Create("panel", canvasObj);
        first = panel->AddComponent<CanvasGroup>();
        first->alpha = 0.5f;
        second = panel->AddComponent<CanvasGroup>();
        second->alpha = 0.25f;
        image = GameObject::Create("image", panel)->AddComponent<Image>();
    });
    ASSERT_EQ(panel->GetComponent<CanvasGroup>(), first);
    EXPECT_FLOAT_EQ(image->groupAlpha(), 0.5f);  // the first group of each object counts
    EXPECT_EQ(image->canvas(), canvasObj->GetComponent<Canvas>());

    GameObject::Destroy(first);
    DestroyQueue::Flush();
    EXPECT_EQ(panel->GetComponent<CanvasGroup>(), second);
    EXPECT_FLOAT_EQ(image->groupAlpha(), 0.25f);

    GameObject::Destroy(second);
    DestroyQueue::Flush();
    EXPECT_EQ(panel->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(image->groupAlpha(), 1.f);

    GameObject::Destroy(canvasObj->GetComponent<Canvas>());
    DestroyQueue::Flush();
    EXPECT_EQ(canvasObj->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(Canvas::Of(image->gameObject()), nullptr);
    EXPECT_EQ(image->canvas(), nullptr);

    RectTransform* rect = image->rectTransform();
    ASSERT_NE(rect, nullptr);
    GameObject::Destroy(rect);
    DestroyQueue::Flush();
    EXPECT_EQ(image->rectTransform(), nullptr);
    // A rect added again is found again, and a child's parent rect is the new one.
    auto* again = image->gameObject()->AddComponent<RectTransform>();
    EXPECT_EQ(image->rectTransform(), again);
    auto* below = GameObject::Create("below", image->gameObject())->AddComponent<RectTransform>();
    EXPECT_EQ(below->parentRectTransform(), again);
}

// A sprite keeps the atlas region it found; when the atlas starts afresh it draws from the
// new page, never from the forgotten one.
TEST_F(EngineCachesTest, ASpriteFindsItsRegionAgainAfterTheAtlasStartsAfresh) {
    SetCurrentDevice(&device);
    SpriteRenderer* sprite = nullptr;
    Build([&] {
        sprite = GameObject::Create("coin")->AddComponent<SpriteRenderer>();
        sprite->sprite = Resources::LoadSprite("art/items/Coin.png");
    });
    ASSERT_FALSE(sprite->sprite.empty());
    const std::string file = Resources::SourceFile(*sprite->sprite.texture);
    DrawFrame();
    ASSERT_EQ(device.draws.size(), 1u);
    const PictureAtlas::Region* region = PictureAtlas::Find(file);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(device.draws[0].texture, region->page);

    const uint64_t stamp = PictureAtlas::Stamp();
    PictureAtlas::Clear();
    EXPECT_NE(PictureAtlas::Stamp(), stamp);
    DrawFrame();
    ASSERT_EQ(device.draws.size(), 1u);
    const PictureAtlas::Region* fresh = PictureAtlas::Find(file);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(device.draws[0].texture, fresh->page);
    EXPECT_EQ(fresh->page, device.created.back().get());

    // Without a device nothing is packed, and a device again packs afresh.
    SetCurrentDevice(nullptr);
    EXPECT_EQ(PictureAtlas::Stamp(), 0u);
    KeepingDevice other;
    SetCurrentDevice(&other);
    RenderSystem::RenderFrame();
    ASSERT_EQ(other.draws.size(), 1u);
    ASSERT_FALSE(other.created.empty());
    EXPECT_EQ(other.draws[0].texture, other.created.back().get());
    SetCurrentDevice(nullptr);
}

// A label drawn once and then changed draws what a label made with the final values draws:
// the kept glyph meshes are made again for a new text, colour, size, place in the rect or font.
TEST_F(EngineCachesTest, AChangedLabelDrawsWhatAFreshOneDraws) {
    std::shared_ptr<Font> font =
        Font::Load("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
    ASSERT_TRUE(font);
    std::shared_ptr<Font> other = Font::Load(Font::DefaultPath());
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
    };
    const Case cases[] = {
        {"new text", [](Text& t) { t.SetText("Forty two"); }},
        {"new colour", [](Text& t) { t.color = {0.9f, 0.2f, 0.1f, 0.5f}; }},
        {"bigger", [](Text& t) { t.fontSize = 64; }},
        {"pivot moved", [](Text& t) { t.rectTransform()->pivot = {0, 1}; }},
        {"wider rect", [](Text& t) { t.rectTransform()->sizeDelta = {700, 120}; }},
        {"other font", [&](Text& t) { t.font = other; }},
    };
    for (const Case& c : cases) {
        GameObject* canvasObj = nullptr;
        auto make = [&](const char* name) {
            GameObject* obj = GameObject::Create(name, canvasObj);
            obj->AddComponent<RectTransform>();
            auto* t = obj->AddComponent<Text>();
            t->font = font;
            t->fontSize = 48;
            t->alignment = TextAnchor::MiddleCenter;
            t->rectTransform()->sizeDelta = {500, 120};
            t->SetText("Seven");
            return t;
        };
        Text* label = nullptr;
        Build([&] {
            canvasObj = GameObject::Create("canvas");
            canvasObj->AddComponent<Canvas>();
            label = make("label");
        });
        DrawFrame();
        ASSERT_EQ(device.draws.size(), 1u) << c.name;
        const std::vector<Vertex> before = device.draws[0].vertices;
        const Texture* beforeTexture = device.draws[0].texture;
        c.change(*label);
        Text* fresh = make("fresh");
        c.change(*fresh);
        DrawFrame();
        ASSERT_EQ(device.draws.size(), 2u) << c.name;
        const std::vector<Vertex>& changed = device.draws[0].vertices;
        const std::vector<Vertex>& want = device.draws[1].vertices;
        ASSERT_EQ(changed.size(), want.size()) << c.name;
        EXPECT_EQ(device.draws[0].texture, device.draws[1].texture) << c.name;
        bool differs = changed.size() != before.size() || device.draws[0].texture != beforeTexture;
        for (size_t i = 0; i < changed.size(); ++i) {
            EXPECT_EQ(changed[i].position, want[i].position) << c.name << " vertex " << i;
            EXPECT_EQ(changed[i].uv, want[i].uv) << c.name << " vertex " << i;
            EXPECT_EQ(changed[i].color, want[i].color) << c.name << " vertex " << i;
            if (!differs)
                differs = !(changed[i].position == before[i].position) ||
                          !(changed[i].uv == before[i].uv) || !(changed[i].color == before[i].color);
        }
        EXPECT_TRUE(differs) << c.name << ": the change should show";
        Engine::Shutdown();
    }
}

// While a frame is drawn each rect is worked out once; between frames nothing is kept. An
// image three levels under the canvas, drawn once, then changed up its chain, draws what an
// image built with the final values draws, and its rect answers the change at once.
TEST_F(EngineCachesTest, AnImageDrawsInTheRectItsChainHasNow) {
    struct Case {
        const char* name;
        std::function<void(RectTransform& outer, RectTransform& inner, RectTransform& own)>
            change;
    };
    const Case cases[] = {
        {"outer resized", [](auto& o, auto&, auto&) { o.sizeDelta = {-300, -900}; }},
        {"inner anchors", [](auto&, auto& i, auto&) { i.anchorMin = {0.25f, 0.5f}; }},
        {"own pivot and size",
         [](auto&, auto&, auto& own) {
             own.pivot = {0, 1};
             own.sizeDelta = {40, -10};
         }},
    };
    // The chain: canvas > outer (stretched, inset) > inner (stretched) > own image.
    auto build = [](RectTransform** outer, RectTransform** inner, Image** image) {
        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
        RectTransform* o = RectTransform::CreateStretched("outer", canvas);
        o->sizeDelta = {-100, -200};
        RectTransform* i = RectTransform::CreateStretched("inner", o->gameObject());
        i->anchorMax = {0.5f, 1};
        RectTransform* own = RectTransform::CreateStretched("image", i->gameObject());
        own->anchorMax = {1, 0.5f};
        Image* img = own->gameObject()->AddComponent<Image>();
        img->solidWhenNoSprite = true;
        *outer = o;
        *inner = i;
        *image = img;
    };
    for (const Case& c : cases) {
        RectTransform *outer = nullptr, *inner = nullptr;
        Image* image = nullptr;
        Build([&] { build(&outer, &inner, &image); });
        DrawFrame();
        ASSERT_EQ(device.draws.size(), 1u) << c.name;
        const Rect before = image->rectTransform()->rect();
        c.change(*outer, *inner, *image->rectTransform());
        const Rect now = image->rectTransform()->rect();
        EXPECT_FALSE(now.x == before.x && now.y == before.y && now.width == before.width &&
                     now.height == before.height)
            << c.name << ": the rect did not follow the change";
        DrawFrame();
        ASSERT_EQ(device.draws.size(), 1u) << c.name;
        const std::vector<Vertex> changed = device.draws[0].vertices;
        Engine::Shutdown();

        Build([&] {
            build(&outer, &inner, &image);
            c.change(*outer, *inner, *image->rectTransform());
        });
        DrawFrame();
        ASSERT_EQ(device.draws.size(), 1u) << c.name;
        const std::vector<Vertex>& fresh = device.draws[0].vertices;
        ASSERT_EQ(changed.size(), fresh.size()) << c.name;
        for (size_t k = 0; k < fresh.size(); ++k) {
            EXPECT_FLOAT_EQ(changed[k].position.x, fresh[k].position.x) << c.name << " " << k;
            EXPECT_FLOAT_EQ(changed[k].position.y, fresh[k].position.y) << c.name << " " << k;
        }
        Engine::Shutdown();
    }
}

// An image drawn once keeps its mesh while nothing it is made of changes; each field it reads
// (its rect, pivot, colour, sprite, the texture's size, the kind of image and fill, the
// canvas's reference units when sliced) changed after the first frame draws what a fresh image
// with that field draws.
TEST_F(EngineCachesTest, AnImageMeshFollowsEachFieldItIsMadeOf) {
    using Type = Image::Type;
    struct Case {
        const char* name;
        Type start;  // the kind of image drawn first
        std::function<void(Image& image, Canvas& canvas)> change;
    };
    const Case cases[] = {
        {"size", Type::Sliced, [](Image& i, Canvas&) { i.rectTransform()->sizeDelta = {300, 80}; }},
        {"pivot", Type::Sliced, [](Image& i, Canvas&) { i.rectTransform()->pivot = {0, 1}; }},
        {"pivot with the aspect kept", Type::Simple,
         [](Image& i, Canvas&) { i.rectTransform()->pivot = {0, 1}; }},
        {"colour", Type::Sliced, [](Image& i, Canvas&) { i.color = {1, 0.5f, 0.25f, 0.75f}; }},
        {"sprite rect", Type::Simple, [](Image& i, Canvas&) { i.sprite.rect = {2, 2, 4, 6}; }},
        {"sprite texture of another size", Type::Simple,
         [](Image& i, Canvas&) {
             std::vector<uint8_t> px(16 * 16 * 4, 255);
             i.sprite.texture = Resources::CreateTexture(px.data(), 16, 16, "big");
         }},
        {"sprite border", Type::Sliced, [](Image& i, Canvas&) { i.sprite.border[0] = 3; }},
        {"sprite density", Type::Sliced, [](Image& i, Canvas&) { i.sprite.pixelsPerUnit = 48; }},
        {"canvas reference units", Type::Sliced,
         [](Image&, Canvas& c) { c.referencePixelsPerUnit = 96; }},
        {"centre left out", Type::Sliced, [](Image& i, Canvas&) { i.fillCenter = false; }},
        {"no longer sliced", Type::Sliced, [](Image& i, Canvas&) { i.type = Type::Simple; }},
        {"aspect no longer kept", Type::Simple, [](Image& i, Canvas&) { i.preserveAspect = false; }},
        {"fill amount", Type::Filled, [](Image& i, Canvas&) { i.fillAmount = 0.9f; }},
        {"fill method", Type::Filled,
         [](Image& i, Canvas&) { i.fillMethod = Image::FillMethod::Radial360; }},
        {"fill origin", Type::Filled, [](Image& i, Canvas&) { i.fillOrigin = Image::Right; }},
        {"fill direction", Type::Filled,
         [](Image& i, Canvas&) {
             i.fillMethod = Image::FillMethod::Radial90;
             i.fillClockwise = false;
         }},
        {"sprite gone, drawn flat", Type::Simple, [](Image& i, Canvas&) { i.sprite = Sprite{}; }},
        {"sprite gone, nothing drawn", Type::Simple,
         [](Image& i, Canvas&) {
             i.sprite = Sprite{};
             i.solidWhenNoSprite = false;
         }},
    };
    auto build = [](Type type, Image** image, Canvas** canvas) {
        GameObject* root = GameObject::Create("canvas");
        *canvas = root->AddComponent<Canvas>();
        RectTransform* rt = RectTransform::CreateStretched("image", root);
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = {200, 120};
        Image* img = rt->gameObject()->AddComponent<Image>();
        std::vector<uint8_t> px(8 * 8 * 4, 255);
        img->sprite.texture = Resources::CreateTexture(px.data(), 8, 8, "small");
        img->sprite.rect = {0, 0, 8, 8};
        img->sprite.border[0] = img->sprite.border[1] = img->sprite.border[2] =
            img->sprite.border[3] = 2;
        img->type = type;
        img->preserveAspect = true;
        img->fillAmount = 0.4f;
        img->solidWhenNoSprite = true;
        *image = img;
    };
    auto positions = [](const KeepingDevice& d) {
        std::vector<float> out;
        for (const auto& draw : d.draws)
            for (const Vertex& v : draw.vertices) {
                out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r,
                                       v.color.a});
            }
        return out;
    };
    for (const Case& c : cases) {
        Image* image = nullptr;
        Canvas* canvas = nullptr;
        Build([&] { build(c.start, &image, &canvas); });
        DrawFrame();
        DrawFrame();  // the mesh kept
        const std::vector<float> before = positions(device);
        c.change(*image, *canvas);
        DrawFrame();
        const std::vector<float> changed = positions(device);
        Engine::Shutdown();

        Build([&] {
            build(c.start, &image, &canvas);
            c.change(*image, *canvas);
        });
        DrawFrame();
        const std::vector<float> fresh = positions(device);
        EXPECT_NE(before, fresh) << c.name << ": the change makes no difference to a fresh image";
        EXPECT_EQ(changed, fresh) << c.name;
        Engine::Shutdown();
    }
}

// A root canvas keeps its scale; each change of what it is made from (the output's shape, the
// reference, the width-or-height mix, a fixed scale) shows in the next answer, which is the
// answer a fresh canvas with the same fields gives, and so does every rect below it.
TEST_F(EngineCachesTest, ACanvasScaleFollowsTheOutputAndItsFields) {
    struct Case {
        const char* name;
        int outputW, outputH;
        Vector2 reference;
        float match, fixed;
    };
    const Case cases[] = {
        {"the reference", 540, 960, {1080, 1920}, 0, 0},
        {"a taller output", 1080, 2340, {1080, 1920}, 0, 0},
        {"matching height", 1080, 2340, {1080, 1920}, 1, 0},
        {"half and half", 1080, 2340, {1080, 1920}, 0.5f, 0},
        {"another reference", 1080, 2340, {720, 1280}, 0.5f, 0},
        {"a fixed scale", 1080, 2340, {720, 1280}, 0.5f, 1.5f},
        {"back to the reference", 540, 960, {1080, 1920}, 0, 0},
    };
    Canvas* kept = nullptr;
    RectTransform* inner = nullptr;
    Build([&] {
        GameObject* obj = GameObject::Create("kept");
        kept = obj->AddComponent<Canvas>();
        inner = RectTransform::CreateStretched("inner", RectTransform::CreateStretched(
                                                            "outer", obj)->gameObject());
        inner->sizeDelta = {-10, -20};
    });
    for (const Case& c : cases) {
        (void)kept->scaleFactor();  // taken before the change
        (void)inner->rect();
        Display::SetOutputSize(c.outputW, c.outputH);
        kept->referenceResolution = c.reference;
        kept->matchWidthOrHeight = c.match;
        kept->fixedScaleFactor = c.fixed;
        Canvas* fresh = GameObject::Create("fresh")->AddComponent<Canvas>();
        fresh->referenceResolution = c.reference;
        fresh->matchWidthOrHeight = c.match;
        fresh->fixedScaleFactor = c.fixed;
        EXPECT_EQ(kept->scaleFactor(), fresh->scaleFactor()) << c.name;
        const Vector2 size = Display::canvasSize() / fresh->scaleFactor();
        const Rect r = inner->rect();
        EXPECT_EQ(r.width, size.x - 10) << c.name;
        EXPECT_EQ(r.height, size.y - 20) << c.name;
        GameObject::DestroyImmediate(fresh->gameObject());
    }
    Display::SetOutputSize(540, 960);
}

// A rect is worked out down its whole chain of parents, however deep the tree.
TEST_F(EngineCachesTest, ADeepElementsRectIsItsWholeChainOfRects) {
    std::vector<RectTransform*> chain;
    Build([&] {
        GameObject* obj = GameObject::Create("canvas");
        obj->AddComponent<Canvas>();
        for (int i = 0; i < 70; ++i) {
            RectTransform* rt = RectTransform::CreateStretched("level", obj);
            rt->sizeDelta = {-2, -4};
            rt->pivot = {0, 1};
            chain.push_back(rt);
            obj = rt->gameObject();
        }
    });
    for (size_t i = 0; i < chain.size(); ++i) {
        const Rect r = chain[i]->rect();
        const float levels = static_cast<float>(i + 1);
        EXPECT_EQ(r.width, 1080 - 2 * levels) << "level " << i;
        EXPECT_EQ(r.height, 1920 - 4 * levels) << "level " << i;
        EXPECT_EQ(r.x, 0) << "level " << i;
        EXPECT_EQ(r.y, -r.height) << "level " << i;
    }
    // A level in the middle growing shows all the way down.
    chain[20]->sizeDelta = {-102, -4};
    EXPECT_EQ(chain.back()->rect().width, 1080 - 2 * 70 - 100);
}
