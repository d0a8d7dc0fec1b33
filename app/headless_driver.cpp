#include "app/headless_driver.h"

#include <cmath>
#include <iostream>

#include "app/driver_services.h"
#include "app/driver_view.h"
#include "platform/clock.h"

namespace app {

using nlohmann::json;

namespace {

bool ReadPoint(const json& v, platform::Vector2& p) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    p = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool ReadXY(const json& cmd, platform::Vector2& p) {
    if (!cmd.contains("x") || !cmd.contains("y") || !cmd["x"].is_number() || !cmd["y"].is_number())
        return false;
    p = {cmd["x"].get<float>(), cmd["y"].get<float>()};
    return true;
}
}  // namespace

int HeadlessDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line).dump() << "\n";
        out.flush();
    }
    game_.Quit();
    return 0;
}

json HeadlessDriver::Handle(const std::string& line) {
    json cmd;
    try {
        cmd = json::parse(line);
    } catch (const std::exception& e) {
        return Fail(std::string("malformed command: ") + e.what());
    }
    if (!cmd.is_object() || !cmd.contains("op") || !cmd["op"].is_string())
        return Fail("a command is an object with a string \"op\"");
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
        int frames = cmd.value("frames", 1);
        if (frames < 0 || frames > 10'000'000) return Fail("frames must be 0..10000000");
        Frames(frames);
        return Ok();
    }
    if (op == "wait") {
        if (!cmd.contains("seconds") || !cmd["seconds"].is_number())
            return Fail("wait needs \"seconds\"");
        double s = cmd["seconds"].get<double>();
        if (s < 0 || s > 1e6) return Fail("seconds must be 0..1000000");
        Frames(static_cast<int>(std::lround(s * 60.0)));
        return Ok();
    }
    if (op == "tap" || op == "down" || op == "move" || op == "up") {
        platform::Vector2 p;
        if (!ReadXY(cmd, p)) return Fail(op + " needs numeric \"x\" and \"y\"");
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
            return Fail("drag needs \"from\":[x,y] and \"to\":[x,y]");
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
        platform::GameObject* obj = FindObject(cmd["target"]);
        float r[4];
        if (!obj || !IsClickable(obj) || !ScreenRect(obj, r))
            return Fail("no active, visible interface element named " +
                        cmd["target"].get<std::string>());
        platform::Vector2 c{r[0] + r[2] / 2, r[1] + r[3] / 2};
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
    if (op == "state") {
        json s = Snapshot();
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
        if (std::fabs(s) > 1e11) return Fail("advance is out of range");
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
