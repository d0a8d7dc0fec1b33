/*
 * Checks the process-wide services around the app: identity, data folder, language, network flag,
 * vibration record and allocator tuning. Answers come from explicit settings, from installed
 * backend hooks or from the environment, and the tests switch between these sources. Since
 * settings, hooks, log sink and environment variables outlive a test, each test that depends on
 * one sets it first, and overrides are mostly undone at the end.
 */
#include "platform/system.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/sdl_system.h"
#include "platform/vibration.h"

using namespace platform;

TEST(SystemTest, IdentityComesFromTheBuild) {
    EXPECT_EQ(App::Identifier(), "com.quib.pet");
    EXPECT_EQ(App::Version(), "1.0.0");
}

TEST(SystemTest, DataDirIsTheGivenFolderElseThePerUserOne) {
    const std::string home = ::testing::TempDir() + "quib-home";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    sdl::InstallSystemHooks();
    App::SetDataDir("/tmp/quib-given/");
    EXPECT_EQ(App::DataDir(), "/tmp/quib-given");
    // Drops the given folder, so the lookup goes back to the hooks, which build the path from
    // XDG_DATA_HOME and the identifier. Both results come without a trailing slash.
    App::SetDataDir("");
    EXPECT_EQ(App::DataDir(), home + "/com.quib.pet");
}

TEST(SystemTest, LanguageFollowsTheLocaleUnlessOverridden) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"vi_VN.UTF-8", "Vietnamese"}, {"en_US.UTF-8", "English"}, {"fr_FR", "French"},
        {"pt_BR.UTF-8", "Portuguese"}, {"xx_YY", "Unknown"},
    };
    for (auto [locale, name] : cases) {
        // These two could carry the host's own locale into the result, so only the values set
        // below decide.
        unsetenv("LANGUAGE");
        unsetenv("LC_MESSAGES");
        setenv("LC_ALL", locale, 1);
        setenv("LANG", locale, 1);
        EXPECT_EQ(System::Language(), name) << locale;
    }
    System::SetLanguage("Vietnamese");
    EXPECT_EQ(System::Language(), "Vietnamese");
    System::SetLanguage("");
    // The loop left the locale at xx_YY, so dropping the override gives Unknown again.
    EXPECT_EQ(System::Language(), "Unknown");
    EXPECT_EQ(System::LanguageName("VI"), "Vietnamese");
}

TEST(SystemTest, TheBackendsHooksAnswerAndWithoutThemTheCoreFallsBack) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    // A folder set earlier would win over the hook, and prefPath would not be asked.
    App::SetDataDir("");
    SystemHooks hooks;
    std::string askedFor;
    hooks.prefPath = [&](const std::string& app) {
        askedFor = app;
        return std::string("/hooked/folder");
    };
    hooks.preferredLanguageCode = [] { return std::string("vi"); };
    InstallSystemHooks(hooks);
    EXPECT_EQ(App::DataDir(), "/hooked/folder");
    EXPECT_EQ(askedFor, "com.quib.pet");
    EXPECT_EQ(System::Language(), "Vietnamese");
    EXPECT_TRUE(warnings.empty());

    // No backend: the working folder, with one warning, and the language from the locale.
    InstallSystemHooks({});
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(App::DataDir(), ".");
    // The second query falls back again but adds no warning, so the count stays at 1.
    EXPECT_EQ(App::DataDir(), ".");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(System::Language(), "French");
    // The sink holds a reference to the local warnings, so it must go before the test returns.
    Log::SetSink(nullptr);
    sdl::InstallSystemHooks();
}

TEST(SystemTest, NetworkReachabilityIsSettable) {
    EXPECT_TRUE(Network::IsReachable());
    Network::SetReachable(false);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetReachable(true);
    EXPECT_TRUE(Network::IsReachable());
}

TEST(VibratorTest, CountsAndRemembersTheLastDuration) {
    Vibrator::Reset();
    EXPECT_EQ(Vibrator::Count(), 0);
    Vibrator::Vibrate(500);
    EXPECT_EQ(Vibrator::LastMilliseconds(), 500);
    Vibrator::Vibrate();
    EXPECT_EQ(Vibrator::LastMilliseconds(), Vibrator::kDefaultMilliseconds);
    // A negative duration is stored as 0 yet still counts: 500, the default and -3 make 3.
    Vibrator::Vibrate(-3);
    EXPECT_EQ(Vibrator::LastMilliseconds(), 0);
    EXPECT_EQ(Vibrator::Count(), 3);
    Vibrator::Reset();
    EXPECT_EQ(Vibrator::Count(), 0);
}

// After a large block is freed, glibc's own rule keeps the next ones of that size in its heap
// (freed, they stay resident until a trim); tuned, each gets pages of its own and gives them
// back when freed.
TEST(SystemTest, TunedAllocatorGivesLargeBlocksBackWhenFreed) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's allocator only";
#else
    System::TuneAllocator();
    constexpr size_t kBig = 8u << 20;
    auto touch = [](size_t bytes) {
        auto* p = static_cast<unsigned char*>(std::malloc(bytes));
        for (size_t i = 0; i < bytes; i += 4096) p[i] = 1;  // resident
        return p;
    };
    std::free(touch(kBig));  // what would raise glibc's size for blocks of their own
    // hblkhd is the bytes in separately mapped blocks. A 4 MiB block served from the heap would
    // leave it unchanged; a mapped one adds at least 4 MiB, as header and page rounding come on
    // top.
    const size_t before = mallinfo2().hblkhd;
    unsigned char* block = touch(kBig / 2);
    EXPECT_GE(mallinfo2().hblkhd, before + kBig / 2) << "the block has pages of its own";
    std::free(block);
    EXPECT_EQ(mallinfo2().hblkhd, before) << "and gives them back";
#endif
}
