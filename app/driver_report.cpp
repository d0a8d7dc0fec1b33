/*
 * Collects what game objects say about themselves into a JSON tree. Describe and
 * DescribeRunWideParts each make a root JsonReporter and hand it to the objects, whose nested
 * parts and lists get child reporters owned by their parent. A child keeps no pointer into the
 * tree, only its place in the parent, and finds its node again at each write. ActiveController
 * picks the object that speaks for the current scene.
 */
#include "app/driver_report.h"

#include <memory>
#include <string>
#include <utility>

#include "foundation/loading_manager.h"
#include "platform/scene.h"
#include "services/ads_manager.h"
#include "simulation/game_manager.h"

namespace app {

using nlohmann::json;

// An object keeps the fields it already has, which lets DescribeRunWideParts add to a half-filled
// state. Only the address is kept, so `root` must outlive the reporter.
JsonReporter::JsonReporter(json& root) : root_(&root) {
    if (!root.is_object()) root = json::object();
}

// `list` tells what this node is, not what its parent is; the parent's own flag decides whether
// the key or the index is used.
JsonReporter::JsonReporter(JsonReporter* parent, std::string key, size_t index, bool list)
    : parent_(parent), key_(std::move(key)), index_(index), list_(list) {}

// Climbs to the root and comes back down one step per level, for example root["items"][1]. Use the
// reference at once: a later write may move the node.
json& JsonReporter::Node() {
    if (!parent_) return *root_;
    json& up = parent_->Node();
    return parent_->list_ ? up[index_] : up[key_];
}

void JsonReporter::Put(std::string_view name, json value) {
    json& node = Node();
    // Items of a list have no names, so `name` is dropped.
    if (list_)
        node.push_back(std::move(value));
    else
        node[std::string(name)] = std::move(value);
}

platform::Reporter& JsonReporter::Child(std::string_view name, json empty, bool list) {
    json& node = Node();
    size_t index = 0;
    if (list_) {
        // Taken before the push, so it is the new item's own position: 2 when the list holds two
        // items.
        index = node.size();
        node.push_back(std::move(empty));
    } else {
        json& slot = node[std::string(name)];
        // A new slot is null and takes the empty value. One that already has the right type is
        // kept, so opening the same part twice adds to it.
        if (slot.type() != empty.type()) slot = std::move(empty);
    }
    // Held by pointer so that a child stays put while the vector grows; callers and grandchildren
    // refer to it by address.
    children_.push_back(
        std::unique_ptr<JsonReporter>(new JsonReporter(this, std::string(name), index, list)));
    return *children_.back();
}

void JsonReporter::PutNull(std::string_view name) {
    Put(name, nullptr);
}
void JsonReporter::PutBool(std::string_view name, bool value) {
    Put(name, value);
}
void JsonReporter::PutInt(std::string_view name, std::int64_t value) {
    Put(name, value);
}
void JsonReporter::PutUnsigned(std::string_view name, std::uint64_t value) {
    Put(name, value);
}
void JsonReporter::PutNumber(std::string_view name, double value) {
    Put(name, value);
}
void JsonReporter::PutText(std::string_view name, std::string_view value) {
    Put(name, std::string(value));
}
platform::Reporter& JsonReporter::PutPart(std::string_view name) {
    return Child(name, json::object(), false);
}
platform::Reporter& JsonReporter::PutList(std::string_view name) {
    return Child(name, json::array(), true);
}

json Describe(const platform::Describable& d) {
    json out = json::object();
    JsonReporter reporter(out);
    d.Describe(reporter);
    return out;
}

void DescribeRunWideParts(json& state) {
    JsonReporter reporter(state);
    // A part that does not exist is skipped, and whatever the caller had put in `state` for it
    // stands.
    if (const auto* gm = Manager::GameManager::Instance()) gm->Describe(reporter);
    if (const auto* loading = Do::LoadingManager::Instance()) loading->Describe(reporter);
    if (const auto* ads = Plugins::AdsManager::Instance()) ads->Describe(reporter);
}

namespace {
// Depth first, an object's own components before its children. A destroyed object hides its whole
// subtree.
const platform::Describable* FirstIn(const platform::GameObject& obj) {
    if (obj.isDestroyed()) return nullptr;
    for (const auto& c : obj.components())
        if (const auto* d = dynamic_cast<const platform::Describable*>(c.get())) return d;
    for (const auto& child : obj.children())
        if (const auto* d = FirstIn(*child)) return d;
    return nullptr;
}
}  // namespace

const platform::Describable* ActiveController() {
    const platform::Scene* scene = platform::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    // The controllers are root objects of their scene: look at the roots first.
    for (const auto& root : scene->roots()) {
        if (root->isDestroyed()) continue;
        for (const auto& c : root->components())
            if (const auto* d = dynamic_cast<const platform::Describable*>(c.get())) return d;
    }
    // Reached only when no root object describes itself; this pass goes down into the children.
    for (const auto& root : scene->roots())
        if (const auto* d = FirstIn(*root)) return d;
    return nullptr;
}

}  // namespace app
