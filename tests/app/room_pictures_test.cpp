// The house's pictures on the drawing device: a hidden room's backdrop leaves the device a
// while after the room is left and is back, drawn whole, in the frame the room shows again.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

#include "rooms_driver.h"

namespace {

using roomstest::json;

// A room's backdrop on the device at 540 x 960: half its 1080 x 2400 texels each way.
constexpr int64_t kBackdropBytes = int64_t{540} * 1200 * 4;

// The pixels of a screenshot's block x0..x1, y0..y1 (output pixels): wall and furniture in
// every room, clear of Quib, the panels and the hints.
std::vector<unsigned char> Patch(const std::string& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    std::vector<unsigned char> out;
    if (!data) return out;
    EXPECT_EQ(w, 540);
    for (int y = 440; y < 480 && y < h; ++y)
        for (int x = 480; x < 530 && x < w; ++x)
            out.insert(out.end(), data + (static_cast<size_t>(y) * w + x) * 4,
                       data + (static_cast<size_t>(y) * w + x) * 4 + 4);
    stbi_image_free(data);
    return out;
}

class RoomPictures : public roomstest::RoomsTest {
  protected:
    void SetUp() override {}  // launched with drawing on by the test
    int64_t TextureBytes() { return State()["textures"]["bytes"].get<int64_t>(); }
    std::vector<unsigned char> Shot(const std::string& name) {
        const std::string png = dir + "/" + name + ".png";
        EXPECT_TRUE(Send({{"op", "screenshot"}, {"path", png}})["ok"].get<bool>()) << name;
        return Patch(png);
    }
};

TEST_F(RoomPictures, AHiddenRoomsBackdropLeavesTheDeviceAndShowsWholeInItsFirstFrameBack) {
    Launch(true);
    Wait(3);
    const std::vector<unsigned char> living = Shot("living");
    ASSERT_FALSE(living.empty());

    // The kitchen shows: its backdrop is drawn in the first frame, as it is later on.
    Room(1);
    const int64_t bothShown = TextureBytes();
    const std::vector<unsigned char> kitchenFirst = Shot("kitchen_first");
    EXPECT_NE(kitchenFirst, living) << "the room did not change";
    Wait(3);
    EXPECT_EQ(Shot("kitchen_later"), kitchenFirst);
    // The living room's backdrop went from the device with nothing else of that size.
    const int64_t inKitchen = TextureBytes();
    EXPECT_LE(inKitchen, bothShown - kBackdropBytes)
        << bothShown << " bytes on the switch, " << inKitchen << " three seconds later";

    // Back in the living room: read again and drawn in the frame that shows it.
    Room(0);
    EXPECT_GE(TextureBytes(), inKitchen + kBackdropBytes);
    EXPECT_EQ(Shot("living_again"), living);
}

}  // namespace
