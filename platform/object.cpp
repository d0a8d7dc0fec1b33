/*
 * Keeps the object tree linked and derives world-space values from it. Objects are owned by their
 * parent's child list or their scene's root list, so reparenting, reordering and destroying start
 * by finding one entry there through SiblingList, and a root needs a scene for that. World
 * matrices are worked out on demand from the parent down, with stamps telling a child when its
 * parent's matrix is a new one. Changes of effective activity go to Lifecycle after flags and
 * links are in place.
 */
#include "platform/object.h"

#include <algorithm>
#include <cstring>

#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/rect_transform.h"
#include "platform/scene.h"

namespace platform {

// ------------------------------------------------------------------ Transform

Transform* Transform::parent() const {
    return gameObject_->parent_ ? &gameObject_->parent_->transform_ : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject_->children_.size());
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &gameObject_->children_[static_cast<size_t>(i)]->transform_;
}

// Goes down one level per name and takes the first match without backing up: with two children
// called "A", "A/B" is looked for under the first only. Inactive children are found too, and a
// trailing slash asks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const GameObject* cur = gameObject_;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(&cur->transform_);
}

namespace {
// The local fields as raw bits, in the order the world cache keeps them.
void LocalBits(const Transform& t, uint32_t out[10]) {
    const float f[10] = {t.localPosition.x, t.localPosition.y, t.localPosition.z,
                         t.localRotation.x, t.localRotation.y, t.localRotation.z,
                         t.localRotation.w, t.localScale.x,    t.localScale.y,
                         t.localScale.z};
    // memcpy, not std::bit_cast: the browser build's standard library lacks the latter.
    std::memcpy(out, f, sizeof f);
}
}  // namespace

// The parent's matrix first (itself cached), then this one unless nothing it is made of
// changed: the same arithmetic as multiplying the chain out every time, done less often.
const Matrix4& Transform::WorldMatrix() const {
    WorldCache& c = cache_;
    // Pass numbers start at 1 and are not reused, so a mark left by an earlier pass cannot match;
    // 0, outside a pass, turns the shortcut off.
    if (drawPass_ != 0 && c.pass == drawPass_) return c.world;
    c.pass = drawPass_;
    const Transform* p = parent();
    const Matrix4* parentWorld = p ? &p->WorldMatrix() : nullptr;
    // Read after the parent's WorldMatrix call, which may have just renewed the stamp; read
    // earlier, it would let a stale child matrix through.
    const uint64_t parentStamp = p ? p->cache_.stamp : 0;
    uint32_t local[10];
    LocalBits(*this, local);
    if (c.stamp != 0 && c.parent == p && c.parentStamp == parentStamp) {
        // Bit for bit (a minus zero or a NaN counts as a change).
        uint32_t diff = 0;
        for (int i = 0; i < 10; ++i) diff |= c.local[i] ^ local[i];
        if (diff == 0) return c.world;
    }
    Matrix4 m = Matrix4::TRS(localPosition, localRotation, localScale);
    c.world = parentWorld ? *parentWorld * m : m;
    for (int i = 0; i < 10; ++i) c.local[i] = local[i];
    c.parent = p;
    c.parentStamp = parentStamp;
    // Counting up before use makes the first stamp 1 and keeps 0 for a cache never filled. If a
    // parent's stamp goes from 5 to 9, a child still holding parentStamp 5 recomputes when next
    // asked and takes a new stamp itself, which passes the change down.
    c.stamp = ++nextStamp_;
    return c.world;
}

Vector3 Transform::position() const {
    // localPosition is in the parent's space, so the parent's matrix alone is enough: under an
    // unrotated root at (10,0,0) with scale 2, local (1,0,0) gives (12,0,0).
    if (Transform* p = parent()) return p->localToWorldMatrix().MultiplyPoint(localPosition);
    return localPosition;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = parent())
        localPosition = p->worldToLocalMatrix().MultiplyPoint(world);
    else
        localPosition = world;
}

Quaternion Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}

void Transform::SetRotation(Quaternion world) {
    // Solves parent * local = world for local; the inverse has to stand on the left, since
    // quaternion products do not commute.
    if (Transform* p = parent())
        localRotation = p->rotation().Inverse() * world;
    else
        localRotation = world;
}

Vector3 Transform::lossyScale() const {
    Matrix4 m = localToWorldMatrix();
    auto len = [&](int c) {
        // Column c of the upper 3x3 part is where local axis c ends up, so its length is the scale
        // along it: a column (0,2,0) gives 2. A length has no sign, so a mirrored axis reads as
        // positive.
        return std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
    };
    return {len(0), len(1), len(2)};
}

namespace {
// Gives the list whose unique_ptr owns obj. The public accessors are read-only, so the const is
// cast away to let callers move entries. The answer depends on parent_, so fetch the list before
// changing that.
std::vector<std::unique_ptr<GameObject>>& SiblingList(GameObject* obj) {
    if (obj->parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(obj->parent()->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(obj->scene()->roots());
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* obj = gameObject_;
    GameObject* np = newParent ? newParent->gameObject_ : nullptr;
    if (np == obj->parent_) return;
    // The walk starts at the new parent itself, so an object is refused as its own parent as well
    // as under a descendant; either would make a cycle in which the upward walks never end.
    for (GameObject* a = np; a; a = a->parent_)
        if (a == obj) {
            Log::Error("Cannot parent an object under itself: " + obj->name);
            return;
        }
    // World values and activity are taken while the old links still hold; after the move the same
    // calls would answer for the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = obj->activeInHierarchy();
    HierarchyVersion::Bump();
    auto& from = SiblingList(obj);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == obj; });
    // Ownership is lifted out before the erase, which would otherwise delete obj.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    obj->parent_ = np;
    if (np) {
        obj->scene_ = np->scene_;
        np->children_.push_back(std::move(owned));
    } else {
        Scene* s = obj->scene_ ? obj->scene_ : SceneManager::TargetScene();
        obj->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    // Children take the scene of their new root.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& ch : g->children_) {
            ch->scene_ = obj->scene_;
            stack.push_back(ch.get());
        }
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Scale is divided axis by axis: world scale 6 under a parent of scale 2 gives local 3. An
        // axis where the parent's scale is 0 takes the world value, which avoids a division by
        // zero.
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        localScale = {ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y,
                      ps.z ? ws.z / ps.z : ws.z};
    }
    // Only a change in effective activity reaches Lifecycle: a move between two active parents
    // makes neither call.
    bool nowActive = obj->activeInHierarchy();
    if (wasActive && !nowActive) Lifecycle::Deactivate(obj);
    if (!wasActive && nowActive) {
        RectTransform::LayoutActivated(obj);  // the frame's layout passed over it while inactive
        Lifecycle::Activate(obj);
    }
}

int Transform::GetSiblingIndex() const {
    auto& list = SiblingList(gameObject_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList(gameObject_);
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // index is the final place, counted with the object taken out: moving A to 2 in A,B,C,D leaves
    // B,C,D and then gives B,C,A,D. The upper limit, size - 1, is the end of the shortened list,
    // which insert accepts.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(owned));
    HierarchyOrder::Bump();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList(gameObject_).size()) - 1);
}

// ------------------------------------------------------------------ Component

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    HierarchyOrder::Bump();
    // On an inactive object, or before the component is attached, only the flag and the counter
    // change.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on)
        Lifecycle::EnableComponent(this);
    else
        Lifecycle::DisableComponent(this);
}

// ------------------------------------------------------------------ GameObject

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// The slots are cleared first: nothing finds a component that is being deleted.
GameObject::~GameObject() {
    rect_ = nullptr;
    canvas_ = nullptr;
    group_ = nullptr;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        raw->layer = parent->layer;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene* s = SceneManager::TargetScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(obj));
    }
    HierarchyOrder::Bump();
    return raw;
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) DestroyQueue::Add(obj);
}

void GameObject::Destroy(Component* c) {
    if (c) DestroyQueue::Add(c);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    // Tear comes before the unlink so that its hooks run on an object still in the tree, and the
    // list is searched afterwards because those hooks may have changed it. The erase deletes obj
    // and its children with it.
    Lifecycle::Tear(obj);
    HierarchyOrder::Bump();
    auto& list = SiblingList(obj);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it != list.end()) list.erase(it);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    Scene* kept = SceneManager::KeptScene();
    if (obj->scene_ == kept) return;
    auto& list = obj->scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    kept->roots_.push_back(std::move(owned));
    HierarchyOrder::Bump();
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = kept;
        for (auto& ch : g->children_) stack.push_back(ch.get());
    }
}

namespace {
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& list,
                       const std::string& name) {
    for (auto& o : list) {
        // Depth first, parents before children: an "X" inside the first root wins over a later
        // root named "X". An inactive object rules out its whole subtree.
        if (!o->activeInHierarchy()) continue;
        if (o->name == name) return o.get();
        if (GameObject* f = FindByName(o->children(), name)) return f;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    Scene* scenes[] = {SceneManager::GetActiveScene(), SceneManager::KeptScene()};
    if (nameOrPath.find('/') != std::string::npos) {
        // Splits at the first slash: "A/B/C" gives root "A" and rest "B/C". When several roots
        // share the name, each is tried until one holds the rest. This branch does not look at
        // active flags.
        std::string root = nameOrPath.substr(0, nameOrPath.find('/'));
        std::string rest = nameOrPath.substr(nameOrPath.find('/') + 1);
        for (Scene* s : scenes) {
            if (!s) continue;
            for (auto& o : s->roots())
                if (o->name == root)
                    if (Transform* t = o->transform().Find(rest)) return t->gameObject();
        }
        return nullptr;
    }
    for (Scene* s : scenes)
        if (s)
            if (GameObject* f = FindByName(s->roots(), nameOrPath)) return f;
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Activity is compared before and after the flag changes: under an inactive parent both are
    // false, so the flag is stored and no lifecycle call follows.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    HierarchyOrder::Bump();
    bool now = activeInHierarchy();
    if (was && !now) Lifecycle::Deactivate(this);
    if (!was && now) {
        RectTransform::LayoutActivated(this);  // the frame's layout passed over it while inactive
        Lifecycle::Activate(this);
    }
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner, list and slots are set before Lifecycle::Attached, so code it runs can already reach
    // the object and find this component by type.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    RefreshSlots();
    HierarchyVersion::Bump();
    Lifecycle::Attached(raw);
}

void GameObject::RefreshSlots() {
    rect_ = nullptr;
    canvas_ = nullptr;
    group_ = nullptr;
    // Walks backwards so that the earliest component writes last and wins, as in the plain
    // GetComponent search: with canvases A, B the slot holds B, then A. The casts also accept
    // derived types.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        Component* c = it->get();
        if (auto* r = dynamic_cast<RectTransform*>(c)) rect_ = r;
        if (auto* k = dynamic_cast<Canvas*>(c)) canvas_ = k;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) group_ = g;
    }
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Out of the list and the slots before the component is deleted.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    RefreshSlots();
    owned.reset();
}

// ------------------------------------------------------------------ Scene

Scene::~Scene() {
    // Tear down roots (OnDisable/OnDestroy) before the objects are deleted.
    for (auto& r : roots_) Lifecycle::Tear(r.get());
}

}  // namespace platform
