// The headless driver draws at the size it is given, small sizes included: the screenshot is
// that size and shows the same frame as a larger output, scaled.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "support/driver_process.h"

using testsupport::DriverProcess;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// The frame the driver shows after one second of the boot, at `size`.
Picture ShotAt(const std::string& dir, const std::string& size) {
    DriverProcess game({"--data-dir", dir + "/" + size, "--size", size, "--seed", "3", "--clock",
                        "2026-12-23T07:00:00"});
    game.Send({{"op", "wait"}, {"seconds", 1}});
    const std::string png = dir + "/" + size + ".png";
    EXPECT_TRUE(game.Send({{"op", "screenshot"}, {"path", png}})["ok"]) << size;
    EXPECT_EQ(game.Quit(), 0);
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 4);
    if (data) p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

TEST(DriverSize, ASmallOutputIsDrawnWholeAtTheSizeAsked) {
    const std::string dir = testsupport::FreshTempDir("driver_size");
    const Picture small = ShotAt(dir, "135x240");
    const Picture large = ShotAt(dir, "270x480");
    ASSERT_EQ(small.width, 135);
    ASSERT_EQ(small.height, 240);
    ASSERT_EQ(large.width, 270);
    ASSERT_EQ(large.height, 480);
    // Each small pixel against the mean of the 2 x 2 large pixels it covers.
    double diff = 0;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += large.rgba[((2 * y + dy) * large.width + 2 * x + dx) * 4 + c];
                diff += std::fabs(small.rgba[(y * small.width + x) * 4 + c] - sum / 4);
            }
    const double mean = diff / (small.width * small.height * 3.0);
    EXPECT_LT(mean, 12.0) << "the small frame is the large one scaled, not a part of it";
    std::filesystem::remove_all(dir);
}

}  // namespace
