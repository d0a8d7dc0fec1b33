// The layers the build keeps: a scratch project laid out like the game (engine core, SDL
// backend, foundation, simulation, subsystems, scenes, app) is built with the game's own
// layer table; an include planted the wrong way must fail the build, naming the file, the
// line and the layer, and the same planted include builds when the check is switched off
// (so it is the check, not the include folders, that stops it). An include through a macro is
// followed or refused, and a call into a layer not seen, through a declaration written by
// hand, fails that layer's own link.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

// Runs a shell command and collects its standard output and error.
Result RunCommand(const std::string& command) {
    Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Writes `text` to `root`/`rel`, making the folders on the way.
void Write(const std::string& root, const std::string& rel, const std::string& text) {
    const fs::path path = fs::path(root) / rel;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class LayersTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tree_ = new testsupport::TempDir();
        const std::string src = tree_->File("src");
        Write(src, "CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.25)\nproject(LayerProbe CXX)\n"
              "include(" QUIB_SOURCE_DIR
              "/cmake/Layers.cmake)\n"
              "include(" QUIB_SOURCE_DIR "/cmake/LayerTable.cmake)\n");
        // Every layer with a file, each including what it may; the backend header needs no SDL
        // so that a wrong include of it would compile.
        Write(src, "platform/log.h", "#pragma once\ninline int Log() { return 1; }\n");
        Write(src, "platform/render/draw.h", "#pragma once\ninline int Draw() { return 2; }\n");
        Write(src, "platform/log.cpp",
              "#include \"platform/log.h\"\n#include \"render/draw.h\"\n"
              "int CoreFrame() { return Log() + Draw(); }\n");
        Write(src, "platform/sdl/sdl_window.h",
              "#pragma once\ninline int Window() { return 3; }\n");
        Write(src, "platform/sdl/sdl_window.cpp",
              "#include \"platform/sdl/sdl_window.h\"\n#include \"platform/log.h\"\n"
              "int OpenWindow() { return Window() + Log(); }\n");
        Write(src, "foundation/utils.h", "#pragma once\n#include \"platform/log.h\"\n");
        Write(src, "foundation/utils.cpp",
              "#include \"foundation/utils.h\"\nint Utils() { return Log(); }\n");
        Write(src, "simulation/state.h", "#pragma once\n#include \"foundation/utils.h\"\n");
        Write(src, "simulation/state.cpp",
              "#include \"simulation/state.h\"\nint State() { return 4; }\n");
        Write(src, "home/home.cpp",
              "#include \"simulation/state.h\"\n#include \"platform/render/draw.h\"\n"
              "#include \"services/ads.h\"\n#include \"talkback/voice.h\"\n"
              "int Home() { return Draw() + Ads() + Voice(); }\n");
        Write(src, "services/ads.h", "#pragma once\nint Ads();\n");
        Write(src, "services/ads.cpp", "#include \"services/ads.h\"\nint Ads() { return 6; }\n");
        Write(src, "talkback/voice.h", "#pragma once\nint Voice();\n");
        Write(src, "talkback/voice.cpp",
              "#include \"talkback/voice.h\"\nint Voice() { return 7; }\n");
        Write(src, "gym/gym.h", "#pragma once\nint Gym();\n");
        Write(src, "gym/gym.cpp",
              "#include \"gym/gym.h\"\n#include \"services/ads.h\"\n"
              "int Gym() { return Ads(); }\n");
        Write(src, "scenes/scene.h", "#pragma once\n");
        Write(src, "scenes/scene.cpp",
              "#include \"scenes/scene.h\"\n#include \"simulation/state.h\"\n"
              "#include \"foundation/utils.h\"\nint Scene() { return 5; }\n");
        Write(src, "app/main.cpp",
              "#include \"platform/sdl/sdl_window.h\"\n#include \"scenes/scene.h\"\n"
              "int main() { return Window() == 3 ? 0 : 1; }\n");
    }
    static void TearDownTestSuite() {
        delete tree_;
        tree_ = nullptr;
    }

    // Configures `build` (inside the tree) with the extra cmake arguments.
    static Result Configure(const std::string& build, const std::string& args = "") {
        return RunCommand(std::string("'") + QUIB_CMAKE_COMMAND + "' -S '" + tree_->File("src") +
                          "' -B '" + tree_->File(build) +
                          "' -DCMAKE_CXX_COMPILER='" QUIB_CXX_COMPILER "' " + args);
    }
    static Result Build(const std::string& build) {
        return RunCommand(std::string("'") + QUIB_CMAKE_COMMAND + "' --build '" +
                          tree_->File(build) + "' -j2");
    }
    static std::string Src(const std::string& rel) { return tree_->File("src/" + rel); }

    static testsupport::TempDir* tree_;
};
testsupport::TempDir* LayersTest::tree_ = nullptr;

TEST_F(LayersTest, APlantedWrongWayIncludeFailsTheBuildAndNamesIt) {
    ASSERT_EQ(Configure("build").status, 0);
    const Result clean = Build("build");
    ASSERT_EQ(clean.status, 0) << clean.output;

    struct Case {
        const char* file;     // planted, relative to the tree
        const char* include;  // the line's include, quotes or brackets included
        const char* why;      // what the error must say
    };
    const Case cases[] = {
        {"foundation/planted.cpp", "\"platform/sdl/sdl_window.h\"", "belongs to layer quib_sdl"},
        {"platform/planted.cpp", "\"platform/sdl/sdl_window.h\"", "belongs to layer quib_sdl"},
        {"platform/render/planted.h", "\"../sdl/sdl_window.h\"", "belongs to layer quib_sdl"},
        {"foundation/planted.h", "\"simulation/state.h\"", "belongs to layer quib_simulation"},
        {"simulation/planted.cpp", "\"platform/render/draw.h\"", "which this layer may not use"},
        {"minigames/whack/planted.cpp", "\"scenes/scene.h\"", "belongs to layer quib_scenes"},
        {"scenes/planted.cpp", "<SDL2/SDL_version.h>", "a backend's system header"},
        {"scenes/planted.cpp", "\"SDL.h\"", "a backend's system header"},
        {"foundation/planted.cpp", "\"platform/web/web_window.h\"", "belongs to no layer"},
        {"home/planted.cpp", "\"gym/gym.h\"", "belongs to layer quib_gym"},
        {"gym/planted.h", "\"talkback/voice.h\"", "belongs to layer quib_talkback"},
        {"minigames/planted.cpp", "\"home/home.h\"", "belongs to layer quib_home"},
        {"services/planted.cpp", "\"home/home.h\"", "belongs to layer quib_home"},
    };
    for (const Case& c : cases) {
        Write(tree_->File("src"), c.file, "// planted\n#include " + std::string(c.include) + "\n");
        const Result r = Build("build");
        EXPECT_NE(r.status, 0) << c.file << " " << c.include << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string(c.file) + ":2: #include " + c.include),
                  std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
        fs::remove(Src(c.file));
    }
    const Result again = Build("build");
    EXPECT_EQ(again.status, 0) << again.output;
}

TEST_F(LayersTest, AnIncludeThroughAMacroIsFollowedOrRefused) {
    ASSERT_EQ(Configure("build").status, 0);
    struct Case {
        const char* text;  // the planted home/planted.cpp
        const char* why;   // what the error must say
    };
    const Case cases[] = {
        // Followed to the header it names, which the house may not see.
        {"// planted\n#define GYM_HEADER \"gym/gym.h\"\n#include GYM_HEADER\n",
         "#include GYM_HEADER: GYM_HEADER is \"gym/gym.h\": gym/gym.h belongs to layer quib_gym"},
        // Through a second macro, and with brackets.
        {"#define WHERE <gym/gym.h>\n#define GYM_HEADER WHERE\n#include GYM_HEADER\n",
         "#include GYM_HEADER: GYM_HEADER is <gym/gym.h>: gym/gym.h belongs to layer quib_gym"},
        // Defined elsewhere (or made of pieces): the check cannot follow it, so it refuses it.
        {"// planted\n#include \"simulation/state.h\"\n#include SOME_HEADER\n",
         "#include SOME_HEADER: an include through the macro SOME_HEADER"},
    };
    for (const Case& c : cases) {
        Write(tree_->File("src"), "home/planted.cpp", c.text);
        const Result r = Build("build");
        EXPECT_NE(r.status, 0) << c.text << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("home/planted.cpp:3: ") + c.why), std::string::npos)
            << r.output;
        fs::remove(Src("home/planted.cpp"));
    }
    // A macro that names a header the layer may see builds.
    Write(tree_->File("src"), "home/planted.cpp",
          "#define ADS_HEADER \"services/ads.h\"\n#include ADS_HEADER\n"
          "int Planted() { return Ads(); }\n");
    const Result fine = Build("build");
    fs::remove(Src("home/planted.cpp"));
    EXPECT_EQ(fine.status, 0) << fine.output;
}

TEST_F(LayersTest, ACallThroughAHandWrittenDeclarationFailsTheLayersOwnLink) {
    // No include at all: the house declares the gym's function itself and calls it. The
    // program would link (it has every layer), the house's own link does not.
    ASSERT_EQ(Configure("build").status, 0);
    Write(tree_->File("src"), "home/planted.cpp",
          "int Gym();\nint Planted() { return Gym(); }\n");
    const Result r = Build("build");
    fs::remove(Src("home/planted.cpp"));
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("undefined reference to `Gym()'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("planted.cpp"), std::string::npos) << "names the file\n" << r.output;
    EXPECT_NE(r.output.find("quib_home_linked"), std::string::npos) << r.output;

    // The gym's own call to the services it sees links.
    const Result again = Build("build");
    EXPECT_EQ(again.status, 0) << again.output;
}

TEST_F(LayersTest, WithoutTheCheckTheSameIncludeWouldBuild) {
    // The include folders alone let the foundation reach the backend: this is what the check
    // is for. (Done in a build folder of its own, with the check off.)
    ASSERT_EQ(Configure("unchecked", "-DQUIB_LAYER_CHECKS=OFF").status, 0);
    Write(tree_->File("src"), "foundation/planted.cpp",
          "#include \"platform/sdl/sdl_window.h\"\nint Planted() { return Window(); }\n");
    const Result r = Build("unchecked");
    fs::remove(Src("foundation/planted.cpp"));
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
