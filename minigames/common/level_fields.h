// Reading a mini-game level from JSON content with checks that name the file and the key:
// a level that does not parse, misses a key or has a value of the wrong type gives one
// error line such as `CrazyArrow/5: "Speed" must be a whole number`, never a crash.
// Plain code over nlohmann/json, so the build-time level checks use it too.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Minigame {

// Parses `text` (the content of `file`) as JSON; false with `error` naming the file when it
// is not valid JSON.
bool ParseJson(const std::string& text, const std::string& file, nlohmann::json& out,
               std::string& error);

// The fields of one level object. Each getter returns the value, or `fallback` after
// recording the first problem; ok() says whether every field read so far was sound.
class LevelFields {
  public:
    // `where` names the object in messages ("CrazyArrow/5", "levels.json level 3").
    LevelFields(const nlohmann::json& object, std::string where);

    // A whole number.
    int Int(const char* key, int fallback = 0);
    // true or false.
    bool Bool(const char* key, bool fallback = false);
    // An array of whole numbers.
    std::vector<int> IntList(const char* key);
    // An array of numbers.
    std::vector<float> FloatList(const char* key);
    // An array of [x, y] number pairs.
    std::vector<std::vector<float>> PointList(const char* key);

    bool ok() const { return error_.empty(); }
    // The first problem ("" when none).
    const std::string& error() const { return error_; }
    // Records a problem of the content itself (a value out of range, say), unless one is known.
    void Fail(const char* key, const std::string& problem);

  private:
    // The value under `key`, or null after recording that it is missing.
    const nlohmann::json* Find(const char* key);

    const nlohmann::json& object_;
    std::string where_;
    std::string error_;
};

}  // namespace Minigame
