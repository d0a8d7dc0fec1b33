// Objects, components and transforms: the scene graph every subsystem stands on.
//
// A GameObject has a name, an active flag, a parent and children, a Transform and a list of
// components. Components get lifecycle calls (Awake, OnEnable, Start, Update, FixedUpdate,
// LateUpdate, OnDisable, OnDestroy) from the Engine. Objects are owned by their scene (roots)
// or by their parent (children); Destroy queues an object for the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"

namespace platform {

class GameObject;
class Scene;
class Component;
class RectTransform;
class Canvas;
class CanvasGroup;
class Renderer;

// Bumped whenever a component is added to or removed from an object, or an object changes
// parent: caches of hierarchy look-ups (a rect's canvas and parent rect, a canvas's root)
// compare it instead of searching components every frame.
struct HierarchyVersion {
    static inline uint64_t value = 1;
    static void Bump() { ++value; }
};

// Bumped whenever the depth-first walk over the scenes could meet other objects or meet
// them in another order: an object made, destroyed, moved among its siblings or into the
// kept scene, shown or hidden, a component switched on or off, a scene loaded or unloaded.
// With HierarchyVersion it lets the draw list keep its walk from frame to frame.
struct HierarchyOrder {
    static inline uint64_t value = 1;
    static void Bump() { ++value; }
};

// Anything whose death others may need to notice: hands out a weak lifetime token.
class Object {
  public:
    Object() : alive_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    // A token that expires when this object is deleted.
    std::weak_ptr<void> LifeToken() const { return alive_; }

  private:
    std::shared_ptr<char> alive_;
};

// Position, rotation and scale of one object, local to its parent; world values derived.
class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int i) const;
    // The child found by a "/"-separated path of names, or null.
    Transform* Find(const std::string& path) const;

    Matrix4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4 worldToLocalMatrix() const { return WorldMatrix().InverseAffine(); }
    // The local-to-world matrix, worked out again only when this object's position,
    // rotation or scale, its parent, or a matrix up the chain has changed since last time.
    const Matrix4& WorldMatrix() const;
    // Between these two the frame is drawn: its layout is done and nothing moves until the
    // end, so a world matrix once worked out or checked is taken as it stands for the rest
    // of the pass (and so is an element's rect, RectTransform::rect), without walking the
    // chain above it again.
    static void BeginDrawPass() { drawPass_ = ++drawPasses_; }
    static void EndDrawPass() { drawPass_ = 0; }
    // The draw pass under way, 0 outside one.
    static uint64_t DrawPass() { return drawPass_; }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // The product of the scales up the chain (the scale of the world matrix along each axis).
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 TransformPoint(Vector3 local) const {
        return localToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

  private:
    // The last world matrix and what it was made from: the local fields (bit for bit), the
    // parent and the parent's matrix stamp. A stamp is unique to each matrix worked out.
    struct WorldCache {
        uint32_t local[10] = {};
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: never worked out
        uint64_t pass = 0;   // the draw pass it was last worked out or checked in
        Matrix4 world;
    };
    static inline uint64_t nextStamp_ = 0;
    static inline uint64_t drawPasses_ = 0;  // draw passes so far
    static inline uint64_t drawPass_ = 0;    // the pass under way, 0 outside one
    GameObject* gameObject_;
    mutable WorldCache cache_;
};

class Component : public Object {
  public:
    ~Component() override = default;
    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    // True when the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    template <class T>
    T* GetComponent() const;
    const std::string& name() const;
    // Whether this component is a Renderer (no cast needed to find out).
    bool isRenderer() const { return isRenderer_; }

    // Lifecycle hooks; the Engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies of the three frame calls only note that the component's type has no
    // such call of its own, and the frame loop passes it over for that call from then on
    // (a type never changes, and no override calls these base bodies).
    virtual void Update() { noFrameCall_ |= kNoUpdate; }
    virtual void FixedUpdate() { noFrameCall_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { noFrameCall_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Whether the Engine should call Update / FixedUpdate / LateUpdate at all (a speed hint,
    // a fixed property of the type: asked when the component is enabled).
    virtual bool WantsUpdate() const { return true; }

  protected:
    // Called when the component stops being active (disabled, deactivated or destroyed),
    // before OnDisable: behaviours stop their routines here.
    virtual void StopOwnedWork() {}

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class DestroyQueue;
    friend class Renderer;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyQueued_ = false;
    int updateSlot_ = -1;  // index in the Engine's update list while live
    // The frame calls the component's type turned out not to have (bits below).
    enum : uint8_t { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoFrameCall = 7 };
    uint8_t noFrameCall_ = 0;
    bool isRenderer_ = false;  // set by Renderer: the draw list finds renderers without a cast
};

class GameObject : public Object {
  public:
    // Creates an object under `parent`, or as a root of the active scene when parent is null.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Queues the object (and its children) for destruction at the end of the frame.
    static void Destroy(GameObject* obj);
    // Queues one component for destruction at the end of the frame.
    static void Destroy(Component* c);
    // Destroys at once (outside the frame loop: scene unloads, shutdown).
    static void DestroyImmediate(GameObject* obj);
    // Keeps a root object (or the root of the object's hierarchy) across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    // The first active object with this name in any loaded scene, or a "/"-path from a root.
    static GameObject* Find(const std::string& nameOrPath);

    explicit GameObject(std::string name);
    ~GameObject() override;

    std::string name;
    int layer = 0;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool isDestroyed() const { return destroyQueued_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // The first component that is a T. Rects, canvases and canvas groups, which the
    // interface looks up all the time, come from slots kept as components come and go.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, RectTransform>) return rect_;
        else if constexpr (std::is_same_v<T, Canvas>) return canvas_;
        else if constexpr (std::is_same_v<T, CanvasGroup>) return group_;
        else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The "/"-path of names from the root, for messages and the driver.
    std::string Path() const;

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class DestroyQueue;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    // Fills the component slots from the component list (after an add or a removal).
    void RefreshSlots();
    // Takes one component out of the list (it is deleted), keeping the slots right.
    void RemoveComponent(Component* c);

    Transform transform_{this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    RectTransform* rect_ = nullptr;
    Canvas* canvas_ = nullptr;
    CanvasGroup* group_ = nullptr;
};

inline Transform& Component::transform() const {
    return gameObject_->transform();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace platform
