// The driver's reports: what the game describes of itself (platform::Describable), written
// as the JSON of the `state` answer. The registry of who reports lives here: the run-wide
// parts (the pet's model, the loading screen, the ads) and the active scene's controller.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/report.h"

namespace app {

// `d`'s description as a JSON object.
nlohmann::json Describe(const platform::Describable& d);
// Adds the run-wide parts' fields to `state`.
void DescribeRunWideParts(nlohmann::json& state);
// The active scene's controller (the first component of the scene that describes itself),
// or null; what it says is the `state`'s "controller".
const platform::Describable* ActiveController();

// A Reporter that writes into a JSON value (an object; a list when it is one).
class JsonReporter : public platform::Reporter {
  public:
    // Writes into `root`, which becomes an object if it is not one.
    explicit JsonReporter(nlohmann::json& root);

  protected:
    void PutNull(std::string_view name) override;
    void PutBool(std::string_view name, bool value) override;
    void PutInt(std::string_view name, std::int64_t value) override;
    void PutUnsigned(std::string_view name, std::uint64_t value) override;
    void PutNumber(std::string_view name, double value) override;
    void PutText(std::string_view name, std::string_view value) override;
    platform::Reporter& PutPart(std::string_view name) override;
    platform::Reporter& PutList(std::string_view name) override;

  private:
    JsonReporter(JsonReporter* parent, std::string key, size_t index, bool list);
    // The value this reporter writes into, found from the root each time (a list's items
    // move as it grows).
    nlohmann::json& Node();
    void Put(std::string_view name, nlohmann::json value);
    platform::Reporter& Child(std::string_view name, nlohmann::json empty, bool list);

    nlohmann::json* root_ = nullptr;
    JsonReporter* parent_ = nullptr;
    std::string key_;    // in the parent, an object
    size_t index_ = 0;   // in the parent, a list
    bool list_ = false;  // this node is a list
    std::vector<std::unique_ptr<JsonReporter>> children_;
};

}  // namespace app
