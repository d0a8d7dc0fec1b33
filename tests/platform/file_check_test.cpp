// The one look every reader takes at a file before reading it: a pipe, a device, a huge
// sparse file, a symlink loop or a file the game may not read is refused at once with its
// reason, and only a regular file within its cap is read.
#include "platform/file_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/temp_dir.h"

using platform::FileCheck::Verdict;
namespace FileCheck = platform::FileCheck;

namespace {

// The user the permission case runs as when the tests run as root (for whom permission bits
// do not stop a read): the nobody account, taken back after the look.
constexpr uid_t kNobody = 65534;

class FileCheckTest : public ::testing::Test {
  public:
    testsupport::TempDir dir;
    void SetUp() override {
        // Other users may walk into the folder (the permission case looks as nobody).
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::all ^
                                                     std::filesystem::perms::group_write ^
                                                     std::filesystem::perms::others_write);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.File(name), std::ios::binary) << text;
        return dir.File(name);
    }
    std::string Link(const std::string& name, const std::string& target) {
        std::filesystem::create_symlink(target, dir.File(name));
        return dir.File(name);
    }
};

struct Case {
    const char* label;
    std::function<std::string(FileCheckTest&)> make;  // the path to look at
    bool ok, absent, empty;
    const char* why;   // the reason given when refused
    std::string text;  // what is read when ok
};

}  // namespace

TEST_F(FileCheckTest, OnlyARegularFileWithinItsCapIsReadAndEveryOtherThingSaysWhy) {
    const Case cases[] = {
        {"a plain file", [](FileCheckTest& t) { return t.Write("a.json", "{\"a\":1}"); }, true,
         false, false, "", "{\"a\":1}"},
        {"a link to a plain file",
         [](FileCheckTest& t) { return t.Link("l.json", t.Write("a.json", "[]")); }, true, false,
         false, "", "[]"},
        {"an empty file", [](FileCheckTest& t) { return t.Write("e.json", ""); }, true, false, true,
         "", ""},
        {"no file", [](FileCheckTest& t) { return t.dir.File("none.json"); }, false, true, false,
         "", ""},
        {"a dangling link", [](FileCheckTest& t) { return t.Link("d.json", "gone"); }, false, true,
         false, "", ""},
        {"a link to /dev/zero", [](FileCheckTest& t) { return t.Link("z.json", "/dev/zero"); },
         false, false, false, "is a device", ""},
        {"a link to /dev/urandom",
         [](FileCheckTest& t) { return t.Link("u.json", "/dev/urandom"); }, false, false, false,
         "is a device", ""},
        {"a named pipe",
         [](FileCheckTest& t) {
             const std::string p = t.dir.File("p.json");
             EXPECT_EQ(mkfifo(p.c_str(), 0644), 0);
             return p;
         },
         false, false, false, "is a named pipe", ""},
        {"a link to a named pipe",
         [](FileCheckTest& t) {
             const std::string p = t.dir.File("p2");
             EXPECT_EQ(mkfifo(p.c_str(), 0644), 0);
             return t.Link("lp.json", p);
         },
         false, false, false, "is a named pipe", ""},
        {"a 1 GB sparse file",
         [](FileCheckTest& t) {
             const std::string p = t.dir.File("big.json");
             std::ofstream(p).put('{');
             std::filesystem::resize_file(p, 1ull << 30);
             return p;
         },
         false, false, false, "is larger than 4 MB", ""},
        {"one byte over the cap",
         [](FileCheckTest& t) {
             return t.Write("over.json", std::string(FileCheck::kJsonCap + 1, ' '));
         },
         false, false, false, "is larger than 4 MB", ""},
        {"a symlink loop",
         [](FileCheckTest& t) {
             t.Link("loop2.json", t.dir.File("loop1.json"));
             return t.Link("loop1.json", t.dir.File("loop2.json"));
         },
         false, false, false, "symlink loop", ""},
        {"a folder",
         [](FileCheckTest& t) {
             std::filesystem::create_directory(t.dir.File("f.json"));
             return t.dir.File("f.json");
         },
         false, false, false, "is a folder", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = c.make(*this);
        std::string text = "left over";
        const Verdict read = FileCheck::Read(path, FileCheck::kJsonCap, &text);
        const Verdict look = FileCheck::Check(path, FileCheck::kJsonCap);
        for (const Verdict& v : {read, look}) {
            EXPECT_EQ(v.ok, c.ok);
            EXPECT_EQ(v.absent, c.absent);
            EXPECT_EQ(v.empty, c.empty);
            EXPECT_EQ(v.why, c.why);
        }
        EXPECT_EQ(text, c.text) << "nothing is kept from a refused file";
    }
}

TEST_F(FileCheckTest, AFileTheGameMayNotReadIsRefusedAsSuch) {
    const std::string path = Write("secret.json", "{}");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Root reads through permission bits: the look is taken as the nobody account.
    const bool root = geteuid() == 0;
    if (root && seteuid(kNobody) != 0) GTEST_SKIP() << "cannot act as another user here";
    std::string text;
    const Verdict v = FileCheck::Read(path, FileCheck::kJsonCap, &text);
    const Verdict look = FileCheck::Check(path, FileCheck::kJsonCap);
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.absent);
    EXPECT_EQ(v.why, "cannot be read: permission denied");
    EXPECT_EQ(look.why, "cannot be read: permission denied");
    EXPECT_TRUE(text.empty());
}
