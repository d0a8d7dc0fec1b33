/*
 * Registers the gym's interface labels in the shared string table, each under a key with its
 * English and Vietnamese text. Other gym code then asks for a label by key, as EndRep does with
 * "gym.reps". The labels exist in the table only after the function has run, so it belongs before
 * the first lookup.
 */
#include "gym/gym_strings.h"

#include "foundation/strings.h"

namespace Gym {

void AddGymStrings() {
    // Kept across calls, so a second call returns before it reaches the table.
    static bool added = false;
    if (added) return;
    added = true;
    // In each row the key comes first, then English, then Vietnamese. Where a text holds {0}, both
    // languages need it, since the value is put there: 3 reps give "Reps : 3".
    Do::Strings::Add({
        {"gym.practice", {"Practice", "Tập luyện"}},
        {"gym.show", {"Show", "Trình diễn"}},
        {"gym.refill", {"Refill", "Nạp lại"}},
        {"gym.title", {"Gym", "Phòng tập"}},
        {"gym.out_of_energy", {"Out of energy", "Hết năng lượng"}},
        {"gym.next_practice", {"Next practice in", "Lượt tập tiếp theo sau"}},
        {"gym.refill_now", {"Refill all practices now", "Nạp lại tất cả lượt tập"}},
        {"gym.end_practice", {"End practice?", "Dừng tập?"}},
        {"gym.end_practice_text",
         {"Your reps so far will be rewarded.", "Số lần kéo xà đã tập sẽ được thưởng."}},
        {"gym.end", {"End", "Dừng"}},
        {"gym.keep_going", {"Keep going", "Tập tiếp"}},
        {"gym.well_done", {"Well done!", "Giỏi lắm!"}},
        {"gym.power", {"Power", "Thể lực"}},
        {"gym.coins", {"Coins", "Xu"}},
        {"gym.strength", {"Strength", "Sức mạnh"}},
        {"gym.level_up", {"Level up!", "Lên cấp!"}},
        {"gym.collect", {"Collect", "Nhận"}},
        {"gym.done", {"Done", "Xong"}},
        {"gym.continue", {"Continue", "Tiếp tục"}},
        {"gym.show_time", {"Show time!", "Trình diễn!"}},
        {"gym.results", {"Results", "Kết quả"}},
        {"gym.score", {"Score", "Điểm"}},
        {"gym.claim", {"Claim", "Nhận thưởng"}},
        {"gym.tap_to_pose", {"Tap to pose!", "Chạm để tạo dáng!"}},
        {"gym.tap_to_lift", {"Tap fast to pull up!", "Chạm thật nhanh để kéo xà!"}},
        {"gym.force", {"Force", "Lực"}},
        {"gym.energy", {"Energy", "Năng lượng"}},
        {"gym.level.weak", {"Weak", "Yếu"}},
        {"gym.level.normal", {"Normal", "Thường"}},
        {"gym.level.strong", {"Strong", "Khoẻ"}},
        {"gym.level.mighty", {"Mighty", "Lực sĩ"}},
        {"gym.reps", {"Reps : {0}", "Số lần : {0}"}},
        {"gym.level_short", {"LV{0}", "Cấp {0}"}},
        {"gym.level_max", {"Max", "Tối đa"}},
        {"gym.x2", {"x2", "x2"}},
    });
}

}  // namespace Gym
