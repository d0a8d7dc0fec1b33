/*
 * Registers the interface labels in the shared string table in one batch, each key carrying an
 * English text and then a Vietnamese one. A static flag inside the function makes the first call
 * do the work and turns later ones into no-ops. Other code reaches the texts by key: the kitchen
 * builds "food." plus a food type's name, so the food keys must keep the exact spelling of those
 * names.
 */
#include "home/home_strings.h"

#include "foundation/strings.h"

namespace Home {

void AddStrings() {
    static bool added = false;
    if (added) return;
    // Set before the table is filled, so a call made while Add is still running would return at
    // once.
    added = true;
    // Both texts of a label must keep the same {0} placeholder, as home.version and revival.wait
    // do. The \n in revival.wait is a real line break, so its label needs room for three lines.
    Do::Strings::Add({
        {"home.play", {"Play", "Chơi"}},
        {"home.version", {"V : {0}", "Phiên bản {0}"}},
        {"home.shop", {"Shop", "Cửa hàng"}},
        {"home.energy", {"Refill", "Hồi đầy"}},
        {"home.games", {"Mini games", "Trò chơi nhỏ"}},
        {"home.games_hint", {"Win coins for Quib's food", "Thắng xu mua đồ ăn cho Quib"}},
        {"home.whack_hint", {"Hit the mice!", "Đập những chú chuột!"}},
        {"home.crazyarrow_hint", {"Shoot the turning target", "Bắn trúng bia đang quay"}},
        {"home.hungry_hint", {"Join the chicks in one stroke", "Nối đàn gà bằng một nét"}},
        {"home.anger", {"Anger", "Giận dữ"}},
        {"revival.title", {"Quib is sulking", "Quib dỗi rồi"}},
        {"revival.wait", {"Wait for {0} \n To make quib happy \n or", "Chờ {0} \n để Quib vui lại \n hoặc"}},
        {"revival.video", {"Watch", "Xem"}},
        {"shop.title", {"Shop", "Cửa hàng"}},
        {"shop.hint", {"Treats and potions for Quib", "Đồ ăn và thuốc cho Quib"}},
        {"coin.title", {"Need more coins?", "Cần thêm xu?"}},
        {"coin.video", {"+100 coins", "+100 xu"}},
        {"coin.play", {"Play to win", "Chơi để thắng"}},
        {"mkt.title", {"Marketing", "Tiếp thị"}},
        {"mkt.hide", {"Hide UI", "Ẩn giao diện"}},
        {"food.GrimaceShake", {"Grimace shake", "Sữa lắc tím"}},
        {"food.Chilli", {"Chilli", "Ớt cay"}},
        {"food.FatPills", {"Fat pills", "Thuốc tăng cân"}},
        {"food.SlimmingPills", {"Slimming pills", "Thuốc giảm cân"}},
        {"food.Bread", {"Bread", "Bánh mì"}},
        {"food.Cockroach", {"Cockroach", "Con gián"}},
        {"food.BlackFly", {"Black fly", "Ruồi đen"}},
        {"food.SpoiledMilk", {"Spoiled milk", "Sữa hỏng"}},
        {"food.Apple", {"Apple", "Táo"}},
        {"food.Biscuit", {"Biscuit", "Bánh quy"}},
        {"food.Lizard", {"Lizard", "Thằn lằn"}},
        {"food.Canned", {"Canned food", "Đồ hộp"}},
        {"food.Mouse", {"Mouse", "Chuột"}},
        {"food.Fish", {"Fish", "Cá"}},
        {"food.SpoiledMeat", {"Spoiled meat", "Thịt ôi"}},
        {"food.SleepingPills", {"Sleeping pills", "Thuốc ngủ"}},
        {"food.Toxic", {"Toxic", "Thuốc độc"}},
        {"food.Paracetamol", {"Antidote", "Thuốc giải"}},
        {"food.MaxEnergy", {"Max energy", "Năng lượng"}},
    });
}

}  // namespace Home
