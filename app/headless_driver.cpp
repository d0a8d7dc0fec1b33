#include "app/headless_driver.h"

#include <cmath>
#include <iostream>

#include "app/driver_services.h"
#include "app/driver_view.h"
#include "app/session_recorder.h"
#include "platform/clock.h"
#include "platform/json_text.h"

namespace app {

using nlohmann::json;

namespace {

// How far from the canvas a pointer may be put, in reference units either way: ample for a
// touch that starts or ends off the canvas, and well inside what a float holds exactly
// enough (a float cannot hold 1e308 or 2^63 as a coordinate at all).
constexpr double kMaxCoordinate = 1e6;

// One coordinate into `out`: a finite number within kMaxCoordinate of the origin.
bool Coordinate(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(std::fabs(d) <= kMaxCoordinate)) return false;  // also NaN and the infinities
    out = static_cast<float>(d);
    return true;
}

bool ReadPoint(const json& v, platform::Vector2& p) {
    return v.is_array() && v.size() == 2 && Coordinate(v[0], p.x) && Coordinate(v[1], p.y);
}

// What a command with a pointer position is told when the position is refused.
const char* const kCoordinateRange = " within -1000000..1000000 canvas units";

// Must stay within int, since step casts the checked number to int.
constexpr long long kMaxFrames = 10'000'000;

// A whole JSON number within lo..hi into `out` (a number beyond 64 bits, a fraction or
// another kind is refused rather than wrapped or rounded).
bool WholeNumber(const json& v, long long lo, long long hi, long long& out) {
    // Has to come first, because is_number_integer() is true for unsigned values too and
    // 18446744073709551615 would then be read as -1. The cast of hi relies on hi not being
    // negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) return false;
        out = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        out = v.get<long long>();
    } else {
        return false;
    }
    return out >= lo && out <= hi;
}

// A command that changes what the game meets from outside, between frames (a record keeps
// it as it stands; pointer events and frames are recorded where they enter the game).
bool ChangesTheWorld(const json& cmd) {
    const std::string& op = cmd["op"].get_ref<const std::string&>();
    if (op == "pref") return cmd.contains("int") || cmd.contains("string");
    return op == "services" || op == "ad" || op == "clock" || op == "restart";
}

bool ReadXY(const json& cmd, platform::Vector2& p) {
    return cmd.contains("x") && cmd.contains("y") && Coordinate(cmd["x"], p.x) &&
           Coordinate(cmd["y"], p.y);
}
}  // namespace

int HeadlessDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The end of the input closes the game just as "quit" does. quit_ is tested before the next
    // read, so the quit command itself still gets its answer.
    while (!quit_ && std::getline(in, line)) {
        // Every line gets exactly one answer, a blank one too; bytes that are not UTF-8
        // never reach an answer as they are (they would make the answer unwritable).
        out << Handle(line).dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
        out.flush();
    }
    game_.Quit();
    return 0;
}

json HeadlessDriver::Handle(const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos)
        return Fail("an empty line is no command");
    const std::string refusal = platform::JsonText::Refusal(line);
    if (!refusal.empty()) return Fail("malformed command: " + refusal);
    json cmd;
    try {
        cmd = json::parse(line);
    } catch (const std::exception& e) {
        return Fail(std::string("malformed command: ") + e.what());
    }
    if (!cmd.is_object() || !cmd.contains("op") || !cmd["op"].is_string())
        return Fail("a command is an object with a string \"op\"");
    if (auto* recorder = game_.recorder(); recorder && ChangesTheWorld(cmd))
        recorder->Command(cmd.dump(-1, ' ', false, json::error_handler_t::replace));
    try {
        return Dispatch(cmd);
    } catch (const std::exception& e) {
        return Fail(std::string("bad command: ") + e.what());
    }
}

void HeadlessDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) game_.Frame(1.f / 60.f);
}

json HeadlessDriver::Dispatch(const json& cmd) {
    const std::string op = cmd["op"];
    if (op == "step") {
        long long frames = 1;
        if (cmd.contains("frames") && !WholeNumber(cmd["frames"], 0, kMaxFrames, frames))
            return Fail("\"frames\" must be a whole number 0..10000000");
        Frames(static_cast<int>(frames));
        return Ok();
    }
    if (op == "wait") {
        if (!cmd.contains("seconds") || !cmd["seconds"].is_number())
            return Fail("wait needs \"seconds\"");
        double s = cmd["seconds"].get<double>();
        if (!(s >= 0 && s <= 1e6)) return Fail("seconds must be 0..1000000");
        Frames(static_cast<int>(std::lround(s * 60.0)));
        return Ok();
    }
    if (op == "tap" || op == "down" || op == "move" || op == "up") {
        platform::Vector2 p;
        if (!ReadXY(cmd, p)) return Fail(op + " needs numeric \"x\" and \"y\"" + kCoordinateRange);
        if (op == "tap") {
            QueuePointer(PointerKind::Down, p);
            Frames(1);
            QueuePointer(PointerKind::Up, p);
            Frames(1);
        } else {
            QueuePointer(op == "down"   ? PointerKind::Down
                         : op == "move" ? PointerKind::Move
                                        : PointerKind::Up,
                         p);
            Frames(1);
        }
        return Ok();
    }
    if (op == "drag") {
        platform::Vector2 a, b;
        if (!cmd.contains("from") || !cmd.contains("to") || !ReadPoint(cmd["from"], a) ||
            !ReadPoint(cmd["to"], b))
            return Fail(std::string("drag needs \"from\":[x,y] and \"to\":[x,y]") +
                        kCoordinateRange);
        double s = cmd.value("seconds", 0.5);
        if (s < 0 || s > 600) return Fail("seconds must be 0..600");
        int n = std::max(1, static_cast<int>(std::lround(s * 60.0)));
        QueuePointer(PointerKind::Down, a);
        Frames(1);
        for (int i = 1; i <= n; ++i) {
            QueuePointer(PointerKind::Move,
                         platform::Vector2::Lerp(a, b, static_cast<float>(i) / n));
            Frames(1);
        }
        QueuePointer(PointerKind::Up, b);
        Frames(1);
        return Ok();
    }
    if (op == "click") {
        if (!cmd.contains("target") || !cmd["target"].is_string())
            return Fail("click needs \"target\"");
        const std::string target = cmd["target"];
        platform::GameObject* obj = FindObject(target);
        float r[4];
        if (!obj || !IsClickable(obj) || !ScreenRect(obj, r))
            return Fail("no active, visible interface element named " + target);
        platform::Vector2 c{r[0] + r[2] / 2, r[1] + r[3] / 2};
        // A tap there must reach the element: something drawn over it (the loading cover,
        // a panel) takes it instead.
        std::string cover;
        if (!ReachesElement(obj, c, cover))
            return Fail(target + " is covered by " + cover +
                        " at its centre; the tap would not reach it");
        QueuePointer(PointerKind::Down, c);
        Frames(1);
        QueuePointer(PointerKind::Up, c);
        Frames(1);
        return Ok();
    }
    if (op == "find") {
        if (!cmd.contains("target") || !cmd["target"].is_string())
            return Fail("find needs \"target\"");
        platform::GameObject* obj = FindObject(cmd["target"]);
        if (!obj) return Fail("no object named " + cmd["target"].get<std::string>());
        json a = Ok();
        a["active"] = obj->activeInHierarchy();
        platform::Vector2 w = WorldPosition(obj);
        a["world"] = {w.x, w.y};
        float r[4];
        if (ScreenRect(obj, r))
            a["screen"] = {r[0], r[1], r[2], r[3]};
        else
            a["screen"] = nullptr;
        std::string text;
        if (TextOf(obj, text))
            a["text"] = text;
        else
            a["text"] = nullptr;
        return a;
    }
    if (op == "buttons") {
        json a = Ok();
        a["buttons"] = Buttons();
        return a;
    }
    if (op == "texts") {
        json a = Ok();
        a["texts"] = VisibleTexts();
        return a;
    }
    if (op == "state") {
        json s = Snapshot();
        s["textures"] = DeviceTextures();
        s["ok"] = true;
        return s;
    }
    if (op == "screenshot") {
        if (!cmd.contains("path") || !cmd["path"].is_string())
            return Fail("screenshot needs \"path\"");
        std::string err;
        if (!TakeScreenshot(game_, cmd["path"], err)) return Fail(err);
        return Ok();
    }
    if (op == "clock") {
        if (!cmd.contains("advance") || !cmd["advance"].is_number())
            return Fail("clock needs numeric \"advance\"");
        double s = cmd["advance"].get<double>();
        const int64_t now = platform::Clock::NowTicks();
        const double target = static_cast<double>(now) + s * platform::Clock::kTicksPerSecond;
        if (!(target >= static_cast<double>(platform::Clock::kMinTicks) &&
              target <= static_cast<double>(platform::Clock::kMaxTicks)))
            return Fail("the clock would leave the years 1 to 9999; it stays at " +
                        platform::Clock::Format(now));
        platform::Clock::Advance(s);
        json a = Ok();
        a["clock"] = platform::Clock::Format(platform::Clock::NowTicks());
        return a;
    }
    if (op == "restart") {
        if (!game_.Restart()) return Fail("the cold start failed");
        return Ok();
    }
    if (op == "pref") return PrefCommand(cmd);
    if (op == "services") return ServicesCommand(cmd);
    if (op == "ad") return AdCommand(cmd);
    if (op == "mic") return MicCommand(cmd);
    if (op == "events") return EventsCommand(cmd);
    if (op == "quit") {
        quit_ = true;
        return Ok();
    }
    return Fail("unknown op " + op);
}

}  // namespace app
