// The headless driver: one JSON command per line in, exactly one JSON answer per line out.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"

namespace app {

class HeadlessDriver {
  public:
    explicit HeadlessDriver(GameApp& game) : game_(game) {}
    // Reads commands until "quit" or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);
    // Runs one command line and returns its answer (never throws).
    nlohmann::json Handle(const std::string& line);
    bool quitRequested() const { return quit_; }

  private:
    nlohmann::json Dispatch(const nlohmann::json& cmd);
    void Frames(int n);
    GameApp& game_;
    bool quit_ = false;
};

}  // namespace app
