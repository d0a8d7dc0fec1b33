// The driver's reports: what a Describable writes through the Reporter comes out as the JSON
// of the `state` answer (types kept, nested parts and lists in place, however a list grows),
// and the active scene's controller is the one that describes itself, not a kept object.
#include <gtest/gtest.h>

#include <vector>

#include "app/driver_report.h"
#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/scene.h"

using nlohmann::json;
using namespace platform;

namespace {

enum class Mood { Calm = 2, Cross = 5 };

// Writes one of everything the Reporter takes.
struct Everything : Describable {
    void Describe(Reporter& out) const override {
        out.Set("flag", true)
            .Set("count", -3)
            .Set("size", std::vector<int>{1, 2}.size())
            .Set("half", 0.5f)
            .Set("text", "hi")
            .Set("name", std::string("Quib"))
            .Set("none", nullptr)
            .Set("at", Vector2{1.5f, -2})
            .Set("ids", std::vector<int>{4, 5, 6})
            .Set("mood", Mood::Cross);
        // A list of parts, each filled after the list has grown past it.
        Reporter& rows = out.List("rows");
        Reporter& first = rows.Part();
        Reporter& second = rows.Part();
        rows.Add(7);
        first.Set("n", 1).List("deep").Add("a").Part().Set("z", 0);
        second.Set("n", 2);
        first.Set("late", true);
        // A part asked for twice is one part.
        out.Part("panel").Set("a", 1);
        out.Part("panel").Set("b", 2);
    }
};

TEST(DriverReport, WhatIsDescribedComesOutAsItsJson) {
    const json j = app::Describe(Everything{});
    const json expected = json::parse(R"({
        "flag": true, "count": -3, "size": 2, "half": 0.5, "text": "hi", "name": "Quib",
        "none": null, "at": [1.5, -2.0], "ids": [4, 5, 6], "mood": 5,
        "rows": [{"n": 1, "deep": ["a", {"z": 0}], "late": true}, {"n": 2}, 7],
        "panel": {"a": 1, "b": 2}})");
    EXPECT_EQ(j, expected) << j.dump();
    // The number types the driver's answers have always had: whole numbers stay whole, a
    // float is written as the double it widens to.
    EXPECT_TRUE(j["count"].is_number_integer());
    EXPECT_TRUE(j["size"].is_number_unsigned());
    EXPECT_TRUE(j["half"].is_number_float());
    EXPECT_TRUE(j["at"][1].is_number_float());
    EXPECT_EQ(j.dump(), expected.dump());
}

TEST(DriverReport, RunWidePartsAddToTheStateAndKeepItsFields) {
    // Without the run's services nothing is added, and nothing is lost.
    json state = {{"scene", "Demo"}, {"ads", {{"banner", false}}}};
    app::DescribeRunWideParts(state);
    EXPECT_EQ(state, json::parse(R"({"scene": "Demo", "ads": {"banner": false}})"));
}

class Controller : public Behaviour, public Describable {
  public:
    int id = 0;
    void Describe(Reporter& out) const override { out.Set("id", id); }
};

class DriverReportScene : public ::testing::Test {
  protected:
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(DriverReportScene, TheActiveControllerIsTheSceneObjectThatDescribesItself) {
    EXPECT_EQ(app::ActiveController(), nullptr) << "no scene yet";
    SceneManager::Register("Probe", [] {
        GameObject::Create("Camera");
        // A kept object describes itself too, but it is no scene's controller.
        auto* kept = GameObject::Create("Kept");
        kept->AddComponent<Controller>()->id = 1;
        GameObject::DontDestroyOnLoad(kept);
        // The controller may sit under another object.
        GameObject* holder = GameObject::Create("Holder");
        GameObject::Create("Controller", holder)->AddComponent<Controller>()->id = 2;
    });
    SceneManager::LoadSceneNow("Probe");
    Engine::Frame(1 / 60.f);
    const Describable* found = app::ActiveController();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(app::Describe(*found), json({{"id", 2}}));

    // One being destroyed is no longer reported.
    GameObject::Destroy(GameObject::Find("Holder"));
    EXPECT_EQ(app::ActiveController(), nullptr);
}

}  // namespace
