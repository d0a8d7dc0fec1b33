// Scenes: named sets of root objects, built by a builder function; one active at a time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace platform {

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // Registers the function that builds scene `name` (creates its objects and components).
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // The names of the registered scenes, in alphabetical order.
    static std::vector<std::string> RegisteredNames();
    // Replaces the active scene with `name` at the next safe point of the frame (single mode).
    static void LoadScene(const std::string& name);
    // Replaces the active scene at once (boot and tests, outside a frame).
    static void LoadSceneNow(const std::string& name);
    static Scene* GetActiveScene();
    // The scene that holds the objects kept across loads.
    static Scene* KeptScene();
    // Runs a load asked for during the frame; the Engine calls it at the safe point.
    static void ProcessPendingLoad();
    static bool HasPendingLoad();
    // Destroys every scene, kept objects included (shutdown and tests).
    static void UnloadAll();
    // The scene that new root objects go into: the one being built, else the active one.
    static Scene* TargetScene();
    static int loadCount();
    // Called after every load with the new scene's name.
    static void AddLoadedListener(std::function<void(const std::string&)> listener);

  private:
    static std::map<std::string, Builder>& Builders();
};

}  // namespace platform
