// The living room played through the driver: a fling's speed, braking and coasting from the
// strength its drag gathered, the feeling it raises while the ball flies, the corner bounce
// (right wall before the top), and the beluga: its unlock, the hug that calms Quib by 10 a
// second, the face tap that ends it and the drop beside him.
#include <cmath>
#include <fstream>

#include "rooms_driver.h"

using nlohmann::json;
using roomstest::Pt;

namespace {

class LivingRoomTest : public roomstest::RoomsTest {
  protected:
    json Living() { return Rooms()["livingRoom"]; }
    // The ball's anchored position (play-area units, y up, origin at the room's centre) on
    // the screen.
    static Pt AtBall(double x, double y) { return {540 + x, 960 - y}; }
    // Picks the ball up where it lies and moves it `step` units a frame to `to`, `frames`
    // frames, then lets go there.
    void Fling(Pt to, int frames) {
        const Pt from = Centre("playArea/icon");
        Down(from);
        for (int i = 1; i <= frames; ++i)
            Move({from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames});
        Up(to);
    }
};

}  // namespace

TEST_F(LivingRoomTest, AFlingsSpeedBrakingAndCoastingComeFromItsStrengthAndTheFlightCheersQuibUp) {
    struct Case {
        double perFrame;  // units the ball moves each frame of the drag
        int frames;
        double strength;  // what the drag gathers: +d*50/60 a frame while d >= strength
        double speed, braking, coasting;
        double feeling;  // +3 a second of flight
    };
    const Case cases[] = {
        {6, 10, 10, 1000, 2000, 0.02, 0},                   // weak: the braking floor
        {30, 8, 50, 5000, 2000, 0.1, 6},                    // a 2.6 s flight: two steps
        {130, 4, 216.667, 20000, 20000 / 3.0, 0.43333, 9},  // strong: the speed cap
    };
    double feeling = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perFrame);
        // The ball back in its slot: the room shown again.
        Room(1);
        Room(0);
        const Pt from = Centre("playArea/icon");
        const double k = c.perFrame * c.frames / std::sqrt(2.0);
        Fling({from.x - k, from.y - k}, c.frames);
        json s = State();
        json l = s["controller"]["rooms"]["livingRoom"];
        EXPECT_NEAR(l["_magnitude"].get<double>(), c.strength, 0.01);
        EXPECT_NEAR(l["_speed"].get<double>(), c.speed, 1);
        EXPECT_NEAR(l["_accelerate"].get<double>(), c.braking, 0.5);
        EXPECT_NEAR(l["_moveTime"].get<double>(), c.coasting, 1e-4);
        EXPECT_NEAR(l["_direction"][0].get<double>(), -std::sqrt(0.5), 1e-3);
        EXPECT_NEAR(l["_direction"][1].get<double>(), std::sqrt(0.5), 1e-3);
        EXPECT_TRUE(l["_isBallRun"]);
        EXPECT_TRUE(s["flags"]["IsAction"]) << "nothing else starts while the ball flies";
        const int frames = StepUntil(600, [](const json& st) {
            return !st["controller"]["rooms"]["livingRoom"]["_isBallRun"].get<bool>();
        });
        const double flight = frames / 60.0;
        EXPECT_NEAR(flight, c.coasting + c.speed / c.braking, 0.05);
        s = State();
        EXPECT_FALSE(s["flags"]["IsAction"]);
        feeling += c.feeling;
        EXPECT_NEAR(s["needs"]["Feeling"]["current"].get<double>(), feeling, 0.01);
        l = s["controller"]["rooms"]["livingRoom"];
        for (int i = 0; i < 2; ++i) {
            EXPECT_LE(l["ball"][i].get<double>(), l["_max"][i].get<double>() + 1e-3);
            EXPECT_GE(l["ball"][i].get<double>(), l["_min"][i].get<double>() - 1e-3);
        }
    }
}

TEST_F(LivingRoomTest, ATapWithoutMovingLeavesTheBallWhereItWasLetGo) {
    ASSERT_TRUE(Click("playArea/icon"));
    json s = State();
    EXPECT_EQ(s["controller"]["rooms"]["livingRoom"]["_magnitude"], 0);
    EXPECT_FALSE(s["controller"]["rooms"]["livingRoom"]["_isBallRun"]);
    EXPECT_FALSE(s["flags"]["IsAction"]);
}

TEST_F(LivingRoomTest, ABallReachingTheCornerBouncesOffTheRightWallFirstThenTheTop) {
    const json l = Living();
    const double maxX = l["_max"][0], maxY = l["_max"][1];
    // Carried evenly to the corner's diagonal and along it, 20 units from the corner.
    const Pt from = Centre("playArea/icon");
    const Pt corner = AtBall(maxX - 20, maxY - 20);
    const Pt onDiagonal = AtBall(maxX - 420, maxY - 420);
    Down(from);
    const double step = 18;
    auto walk = [&](Pt a, Pt b) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const int n = static_cast<int>(len / step);
        for (int i = 1; i <= n; ++i) Move({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
    };
    walk(from, onDiagonal);
    walk(onDiagonal, corner);
    Up(corner);
    std::vector<json> seen{Living()};
    ASSERT_TRUE(seen[0]["_isBallRun"]);
    ASSERT_EQ(seen[0]["bounces"], 0);
    StepUntil(120, [&](const json& s) {
        json b = s["controller"]["rooms"]["livingRoom"];
        if (b["bounces"] != seen.back()["bounces"]) seen.push_back(b);
        return b["bounces"].get<int>() >= 2;
    });
    ASSERT_GE(seen.size(), 3u);
    // First bounce: the right wall (x turns back, y still rising), the ball on that wall.
    EXPECT_EQ(seen[1]["bounces"], 1);
    EXPECT_LT(seen[1]["_direction"][0].get<double>(), 0);
    EXPECT_GT(seen[1]["_direction"][1].get<double>(), 0);
    EXPECT_EQ(seen[1]["ball"][0].get<double>(), maxX);
    EXPECT_GT(seen[1]["ball"][1].get<double>(), maxY) << "one wall a step: the top waits";
    // Second: the top, on the next step.
    EXPECT_EQ(seen[2]["bounces"], 2);
    EXPECT_LT(seen[2]["_direction"][0].get<double>(), 0);
    EXPECT_LT(seen[2]["_direction"][1].get<double>(), 0);
    EXPECT_EQ(seen[2]["ball"][1].get<double>(), maxY);
}

TEST_F(LivingRoomTest, TheBelugaIsUnlockedForAVideoAndAHugCalmsQuibByTenASecond) {
    ASSERT_TRUE(Click("livingRoom/toys/ButtonNext"));
    json l = Living();
    EXPECT_EQ(l["_id"], 1);
    EXPECT_EQ(l["titleText"], "Beluga");
    EXPECT_TRUE(l["ads"]) << "locked: the video badge";
    EXPECT_FALSE(l["timerBar"]);
    EXPECT_EQ(l["icon"]["size"], json({160, 167}));
    // Locked, it cannot be picked up.
    const Pt slot = Centre("slot/icon");
    Down(slot);
    EXPECT_FALSE(Living()["_isHugTouch"]);
    Up(slot);  // the click: the video, granted at once by the free-reward switch
    l = Living();
    EXPECT_FALSE(l["ads"]);
    EXPECT_TRUE(l["timerBar"]);
    EXPECT_NEAR(l["fill"].get<double>(), 1, 0.01);

    Slap(2);
    ASSERT_EQ(Anger(), 30);
    // Held, Quib waits for it; let go on him, he hugs it.
    const Pt pet = Screen(0, -0.6);
    Down(Centre("slot/icon"));
    l = Living();
    EXPECT_TRUE(l["_isHugTouch"]);
    EXPECT_EQ(l["icon"]["sprite"], "art/props/beluga_pick.png");
    EXPECT_EQ(l["icon"]["size"], json({160, 263}));
    EXPECT_EQ(l["icon"]["scale"], 2);
    EXPECT_EQ(Animation(), "idle2");
    Move(pet);
    Up(pet);
    l = Living();
    EXPECT_TRUE(l["_isHug"]);
    EXPECT_FALSE(l["icon"]["shown"]) << "Quib holds his own plush now";
    EXPECT_EQ(Animation(), "idle-om-meo");
    const double before = Anger();
    Wait(1.02);
    EXPECT_EQ(Anger(), before - 10);
    Wait(1.0);
    EXPECT_NEAR(Anger(), before - 20, 1.01) << "another 10 (and maybe a point of calming)";

    // A tap on his face ends the hug and is a slap.
    json f = Send({{"op", "find"}, {"target", "Face"}});
    const Pt face = Screen(f["world"]);
    const double angerAtTap = Anger();
    Send({{"op", "tap"}, {"x", face.x}, {"y", face.y}});
    l = Living();
    EXPECT_FALSE(l["_isHug"]);
    EXPECT_TRUE(l["icon"]["shown"]);
    EXPECT_EQ(Anger(), angerAtTap + 15);
    EXPECT_EQ(Animation().substr(0, 5), "bi-va");
    Wait(1.1);

    // With the talk-back on, a beluga let go beside Quib: idle, and listening again.
    ASSERT_TRUE(Click("ButtonRecord"));
    Drag(Centre("slot/icon"), {150, 1100}, 0.3);
    l = Living();
    EXPECT_FALSE(l["_isHug"]);
    EXPECT_TRUE(l["icon"]["shown"]);
    EXPECT_EQ(Animation(), "idle");
    EXPECT_EQ(Rooms()["audioRecorder"]["state"], "Listen");

    // Thirty seconds after the video the beluga is locked again.
    Wait(27);
    l = Living();
    EXPECT_TRUE(l["ads"]);
    EXPECT_FALSE(l["timerBar"]);
}

// While Quib holds the beluga the card keeps its picture, through the end of the timer too
// (the hug goes on, the badge comes back beside the beluga), and never stands empty.
TEST_F(LivingRoomTest, TheCardKeepsTheBelugaWhileQuibHoldsItAndAfterItsTimerEnds) {
    auto cardToy = [this] {
        return Send({{"op", "find"}, {"target", "slot/cardToy"}})["active"].get<bool>();
    };
    ASSERT_TRUE(Click("livingRoom/toys/ButtonNext"));
    EXPECT_FALSE(cardToy()) << "the toy itself shows on the card";
    const Pt slot = Centre("slot/icon");
    Down(slot);
    Up(slot);  // the video, granted at once by the free-reward switch
    ASSERT_TRUE(Living()["timerBar"]);
    const Pt pet = Screen(0, -0.6);
    Down(Centre("slot/icon"));
    EXPECT_FALSE(cardToy()) << "held: the finger carries it";
    Move(pet);
    Up(pet);
    json l = Living();
    ASSERT_TRUE(l["_isHug"]);
    EXPECT_FALSE(l["icon"]["shown"]);
    EXPECT_TRUE(cardToy()) << "hugged: the card still shows the beluga";

    Wait(31);
    l = Living();
    EXPECT_TRUE(l["_isHug"]) << "the end of the timer does not end the hug";
    EXPECT_TRUE(l["ads"]);
    EXPECT_TRUE(cardToy()) << "locked again: the beluga beside its badge, not an empty card";

    // The face tap ends the hug: the toy itself is back and the card's picture goes.
    json f = Send({{"op", "find"}, {"target", "Face"}});
    const Pt face = Screen(f["world"]);
    Send({{"op", "tap"}, {"x", face.x}, {"y", face.y}});
    EXPECT_TRUE(Living()["icon"]["shown"]);
    EXPECT_FALSE(cardToy());
    // And on the ball the card shows only the ball.
    ASSERT_TRUE(Click("livingRoom/toys/ButtonNext"));
    EXPECT_FALSE(cardToy());
}

TEST_F(LivingRoomTest,
       WithoutTheMicrophonePermissionTheSwitchOnlyTogglesItsLabelAndOneLineSaysWhy) {
    Pref("MicrophonePermission", 0);
    Restart();
    ASSERT_FALSE(State()["flags"]["IsMicrophonePermission"]);
    json l = Living();
    EXPECT_EQ(l["btnRecordText"], "Off");
    ASSERT_TRUE(Click("ButtonRecord"));
    l = Living();
    EXPECT_EQ(l["btnRecordText"], "On");
    EXPECT_EQ(l["recordIcon"], "art/ui/icons/mic.png");
    EXPECT_TRUE(State()["flags"]["IsRecord"]);
    EXPECT_EQ(Rooms()["audioRecorder"]["state"], "None");
    EXPECT_FALSE(Rooms()["audioRecorder"]["micConnected"]);
    Room(1);
    Room(0);
    ASSERT_TRUE(Click("ButtonRecord"));
    EXPECT_EQ(Living()["btnRecordText"], "Off");
    EXPECT_EQ(Rooms()["audioRecorder"]["state"], "None");
    game->Quit();
    game.reset();
    std::ifstream log(dir + "/log.txt");
    std::string line;
    int why = 0;
    while (std::getline(log, line))
        if (line.find("microphone permission was not granted") != std::string::npos) ++why;
    EXPECT_EQ(why, 1);
}

// A finger as a phone reports it: it pauses a frame before it lifts, or its moves arrive a few
// frames apart. The fling takes its direction from the last real movement.
TEST_F(LivingRoomTest, AFlingFliesFromAFingerThatPausesBeforeTheLiftOrReportsSparsely) {
    struct Case {
        const char* what;
        int every;      // frames from one move to the next
        int stillLast;  // frames without a move before the lift
        bool flies;
    };
    const Case cases[] = {
        {"moves every frame, lifted at once", 1, 0, true},
        {"a still frame before the lift", 1, 1, true},
        {"moves three frames apart", 3, 2, true},
        {"resting a fifth of a second before the lift", 1, 12, false},
    };
    double smoothStrength = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room(1);
        Room(0);
        const Pt from = Centre("playArea/icon");
        const Pt to{from.x - 480, from.y};  // to the left, 20 units a frame
        Down(from);
        const int frames = 24;
        for (int i = c.every; i <= frames; i += c.every) {
            Move({from.x + (to.x - from.x) * i / frames, from.y});
            if (c.every > 1) Step(c.every - 1);
        }
        if (c.stillLast > (c.every > 1 ? c.every - 1 : 0))
            Step(c.stillLast - (c.every > 1 ? c.every - 1 : 0));
        Up(to);
        json s = State();
        json l = s["controller"]["rooms"]["livingRoom"];
        if (!c.flies) {
            EXPECT_FALSE(l["_isBallRun"]) << "a resting finger flings nothing";
            EXPECT_FALSE(s["flags"]["IsAction"]);
            continue;
        }
        ASSERT_TRUE(l["_isBallRun"]);
        EXPECT_TRUE(s["flags"]["IsAction"]);
        EXPECT_NEAR(l["_direction"][0].get<double>(), -1, 1e-4);
        EXPECT_NEAR(l["_direction"][1].get<double>(), 0, 1e-4);
        const double strength = l["_magnitude"].get<double>();
        if (smoothStrength == 0) smoothStrength = strength;
        EXPECT_NEAR(strength, smoothStrength, 0.01) << "the pause and sparse moves cost nothing";
        const double startX = l["ball"][0].get<double>();
        Step(3);
        EXPECT_LT(Living()["ball"][0].get<double>(), startX - 10) << "it really moves";
        const int n = StepUntil(600, [](const json& st) {
            return !st["controller"]["rooms"]["livingRoom"]["_isBallRun"].get<bool>();
        });
        EXPECT_GT(n, 0);
        EXPECT_FALSE(IsAction());
    }
}

// Wherever the ball stops, it does not lie over a button, a bar or the toy card: a ball that
// is let go over the dock or a bar rests in the room, one let go over its card goes back into
// its slot, and a flight never ends on the talk-back switch. With the banner showing as well.
TEST_F(LivingRoomTest, TheBallNeverComesToRestOverAControl) {
    game->Quit();
    realAds = true;
    Launch();
    if (!State()["ads"]["showing"].is_null()) Send({{"op", "ad"}, {"action", "close"}});
    Wait(0.5);  // the banner is up and the room has risen over it
    ASSERT_TRUE(State()["ads"]["banner"]);
    ASSERT_TRUE(State()["ads"]["showing"].is_null());
    auto rect = [&](const std::string& target) {
        json f = Send({{"op", "find"}, {"target", target}});
        EXPECT_TRUE(f["ok"].get<bool>()) << target;
        return f["screen"];
    };
    auto overlaps = [](const json& a, const json& b) {
        return a[0].get<double>() < b[0].get<double>() + b[2].get<double>() &&
               b[0].get<double>() < a[0].get<double>() + a[2].get<double>() &&
               a[1].get<double>() < b[1].get<double>() + b[3].get<double>() &&
               b[1].get<double>() < a[1].get<double>() + a[3].get<double>();
    };
    const std::vector<std::string> controls{"ButtonRecord", "recordTag",  "toyTag",
                                            "toys",         "ButtonGym",  "ButtonPlay",
                                            "ButtonShop",   "ButtonEnergy", "topBar",
                                            "strip",        "AdBanner"};
    const json home = rect("playArea/icon");  // in its slot on the card
    auto expectClear = [&](const std::string& when) {
        const json ball = rect("playArea/icon");
        if (ball == home) return;  // back home: the one place on the card it rests
        for (const std::string& c : controls)
            EXPECT_FALSE(overlaps(ball, rect(c))) << when << ": the ball rests over " << c << " "
                                                  << ball.dump() << " " << rect(c).dump();
    };
    auto waitRest = [&] {
        StepUntil(900, [](const json& st) {
            return !st["controller"]["rooms"]["livingRoom"]["_isBallRun"].get<bool>();
        });
    };
    const Pt slot = Centre("playArea/icon");
    // Let go gently over each dock button and over the top bar.
    for (const std::string& over : {"ButtonGym", "ButtonShop", "topBar", "AdBanner"}) {
        Drag(Centre("playArea/icon"), Centre(over), 2.0);
        waitRest();
        expectClear("let go over " + over);
    }
    // Let go over its card: back into its slot.
    Drag(Centre("playArea/icon"), {slot.x - 30, slot.y + 40}, 2.0);
    waitRest();
    EXPECT_EQ(rect("playArea/icon"), home);
    // Flung at the talk-back switch, hard and softly: it bounces off, and never stops on it.
    const Pt sw = Centre("ButtonRecord");
    for (double seconds : {0.1, 0.4, 0.8, 1.5}) {
        const Pt from = Centre("playArea/icon");
        Drag(from, {from.x + (sw.x - from.x) * 0.6, from.y + (sw.y - from.y) * 0.6}, seconds);
        waitRest();
        expectClear("flung at the switch over " + std::to_string(seconds) + " s");
    }
}

// Switched on without a microphone (the permission refused, or no capture device), the switch
// still says "On" and a short line under it says why, for a few seconds, each time; in the
// player's language.
TEST_F(LivingRoomTest, SwitchedOnWithoutAMicrophoneALineUnderTheSwitchSaysWhyForAFewSeconds) {
    struct Case {
        const char* what;
        json before;     // sent before the game asks for the permission
        int language;    // the saved language (1 English, 2 Vietnamese)
        const char* line;  // null: no line
    };
    const Case cases[] = {
        {"refused", {{"op", "services"}, {"mic_permission", "denied"}}, 1,
         "The microphone is blocked — allow it in the browser's settings"},
        {"refused for good", {{"op", "services"}, {"mic_permission", "never"}}, 2,
         "Micrô đang bị chặn — hãy cho phép trong cài đặt của trình duyệt"},
        {"no capture device", {{"op", "services"}, {"mic_device", false}}, 1,
         "No microphone found"},
        {"no capture device, in Vietnamese", {{"op", "services"}, {"mic_device", false}}, 2,
         "Không tìm thấy micrô"},
        {"a microphone that works", {{"op", "state"}}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->Quit();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game = std::make_unique<testsupport::DriverProcess>(
            std::vector<std::string>{"--no-draw", "--data-dir", dir, "--clock",
                                     "2026-12-23T07:00:00", "--seed", "5"},
            dir + "/log.txt");
        ASSERT_TRUE(Send(c.before)["ok"].get<bool>());
        Boot();
        if (c.language != 1) {
            Pref("KEY_LANGUAGE", c.language);
            Restart();
        }
        EXPECT_EQ(Living()["micNotice"], nullptr) << "nothing to say before the switch";
        ASSERT_TRUE(Click("ButtonRecord"));
        json l = Living();
        EXPECT_TRUE(State()["flags"]["IsRecord"]) << "the switch turns on all the same";
        if (!c.line) {
            EXPECT_EQ(l["micNotice"], nullptr);
            EXPECT_EQ(Rooms()["audioRecorder"]["state"], "Listen");
            continue;
        }
        EXPECT_EQ(l["micNotice"], c.line);
        Wait(3);
        EXPECT_EQ(Living()["micNotice"], c.line) << "still there after three seconds";
        Wait(1.2);
        EXPECT_EQ(Living()["micNotice"], nullptr) << "gone after four";
        // Off and on again: the line again, and off hides it at once.
        ASSERT_TRUE(Click("ButtonRecord"));
        EXPECT_EQ(Living()["micNotice"], nullptr);
        ASSERT_TRUE(Click("ButtonRecord"));
        EXPECT_EQ(Living()["micNotice"], c.line) << "each time it is switched on";
        ASSERT_TRUE(Click("ButtonRecord"));
        EXPECT_EQ(Living()["micNotice"], nullptr);
    }
}
