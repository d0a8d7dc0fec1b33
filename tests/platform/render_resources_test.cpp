/*
 * Loads images and text through the resource loader with no render device set, then checks both
 * what comes back and which error lines were logged. The fixture points the loader at a temporary
 * folder and collects errors through a log sink, so a test lays down a file, loads it by a
 * relative path and inspects `errors`. The cache, the asset root and the sink outlive a single
 * test, so set-up and tear-down both reset the cache and the root, and tear-down drops the sink.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/render/render_device.h"
#include "platform/resources.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {
// An asset folder in a temporary directory, with the log captured.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::ClearCache();
        Resources::SetAssetRoot(dir.Path());
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures `this`, so it has to go before the fixture is destroyed.
        Log::SetSink(nullptr);
        Resources::SetAssetRoot("");
        Resources::ClearCache();
    }
    // Writes a w x h PNG of one colour under the asset folder.
    void WritePng(const std::string& name, int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
        ASSERT_TRUE(stbi_write_png(dir.File(name).c_str(), w, h, 4, px.data(), w * 4));
    }
    testsupport::TempDir dir;
    std::vector<std::string> errors;
};
}  // namespace

TEST_F(ResourcesTest, MissingImageLogsOnceByNameAndGivesAnEmptySprite) {
    ASSERT_EQ(CurrentDevice(), nullptr);
    Sprite s = Resources::LoadSprite("art/nothing_here.png");
    EXPECT_TRUE(s.empty());
    // The second load of the same missing path must stay silent: the count of 1 below covers both
    // calls.
    Sprite again = Resources::LoadSprite("art/nothing_here.png");
    EXPECT_TRUE(again.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("art/nothing_here.png"), std::string::npos);
}

TEST_F(ResourcesTest, UnreadableImageIsReportedAndEmpty) {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir.File("broken.png")) << "not a png";
    Sprite s = Resources::LoadSprite("broken.png");
    EXPECT_TRUE(s.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.png"), std::string::npos);
}

TEST_F(ResourcesTest, ImageWithoutDeviceKeepsItsSizeAndIsCachedByPath) {
    WritePng("cat.png", 12, 7);
    Sprite s = Resources::LoadSprite("cat", {0.5f, 0}, 96);  // extension optional
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.texture->width, 12);
    EXPECT_EQ(s.texture->height, 7);
    EXPECT_EQ(s.texture->native, nullptr);
    EXPECT_EQ(s.rect.width, 12.f);
    EXPECT_EQ(s.pivot, (Vector2{0.5f, 0}));
    EXPECT_FLOAT_EQ(s.worldSize().x, 12.f / 96.f);
    // A lookup without pivot or scale returns the same texture object, so those two values belong
    // to the sprite and not to the cached texture.
    EXPECT_EQ(Resources::LoadTexture("cat").get(), s.texture.get());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, TextFilesLoadAndMissingOnesAreReported) {
    std::ofstream(dir.File("level.json")) << "{\"points\":[1,2]}";
    std::string text;
    EXPECT_TRUE(Resources::LoadText("level.json", &text));
    EXPECT_EQ(text, "{\"points\":[1,2]}");
    EXPECT_EQ(Resources::LoadText("level"), text);  // ".json" is tried
    EXPECT_TRUE(Resources::Exists("level"));
    // `text` still holds the JSON from the earlier load, which shows that a failed load empties
    // its output.
    EXPECT_FALSE(Resources::LoadText("CrazyArrow/99", &text));
    EXPECT_TRUE(text.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CrazyArrow/99"), std::string::npos);
}

TEST_F(ResourcesTest, AssetRootComesFromCodeThenTheEnvironment) {
    EXPECT_EQ(Resources::AssetRoot(), dir.Path());
    EXPECT_EQ(Resources::ResolvePath("a/b.png"), dir.Path() + "/a/b.png");
    EXPECT_EQ(Resources::ResolvePath("/abs/x.png"), "/abs/x.png");
    // An empty root set from code gives way to the environment variable; with neither, a non-empty
    // default is still returned.
    Resources::SetAssetRoot("");
    setenv("QUIB_ASSETS", "/tmp/quib-assets-elsewhere", 1);
    EXPECT_EQ(Resources::AssetRoot(), "/tmp/quib-assets-elsewhere");
    unsetenv("QUIB_ASSETS");
    EXPECT_FALSE(Resources::AssetRoot().empty());
}
