/*
 * Builds copies of a template under a container object and lends out the inactive ones. Being
 * inactive is the only sign that an object is free, so taking one means activating it.
 * PooledObjects and _lives run in parallel, entry for entry, and Prune uses the life tokens to
 * drop destroyed objects before the list is walked.
 */
#include "foundation/object_pool.h"

#include <algorithm>

#include "platform/log.h"

namespace Do {

using platform::GameObject;

ObjectPool* ObjectPool::Create(GameObject* parent, const ObjectSource& source) {
    if (source.empty()) {
        platform::Log::Warning("ObjectPool: the source for " + PoolIdName(source.id) +
                               " has no template object");
        return nullptr;
    }
    GameObject* container = GameObject::Create(source.templateObject.name + " Pools", parent);
    auto* pool = container->AddComponent<ObjectPool>();
    pool->Initialize(source);
    return pool;
}

void ObjectPool::Initialize(const ObjectSource& src) {
    source = src;
    PooledObjects.clear();
    _lives.clear();
    if (source.state != PoolState::Waiting) CreateObjects();
}

void ObjectPool::CreateObjects() {
    // At least one copy is made, even for a length of 0 or less.
    int n = std::max(source.lenght, 1);
    for (int i = 0; i < n; ++i) CreateObject();
}

GameObject* ObjectPool::CreateObject() {
    if (!source.templateObject) return nullptr;
    GameObject* obj = source.templateObject.build(gameObject());
    if (!obj) {
        platform::Log::Error("ObjectPool: the template " + source.templateObject.name +
                             " made no object");
        return nullptr;
    }
    if (obj->parent() != gameObject()) obj->transform().SetParent(&transform(), false);
    if (!source.templateObject.name.empty()) obj->name = source.templateObject.name;
    obj->SetActive(false);
    // Both lists must grow together, since Prune matches them by index.
    PooledObjects.push_back(obj);
    _lives.push_back(obj->LifeToken());
    return obj;
}

void ObjectPool::Prune() {
    // Walks backwards so that erasing an entry does not shift those still to be checked. The token
    // is tested before the pointer is used, because an expired one means the object may be gone
    // from memory.
    for (size_t i = PooledObjects.size(); i-- > 0;) {
        if (!_lives[i].expired() && !PooledObjects[i]->isDestroyed()) continue;
        PooledObjects.erase(PooledObjects.begin() + static_cast<long>(i));
        _lives.erase(_lives.begin() + static_cast<long>(i));
    }
}

// Nothing marks the result as taken: two calls without activating the first object in between can
// return the same one.
GameObject* ObjectPool::GetPooledObject() {
    if (source.state == PoolState::Waiting) {
        // Set before the copies are made, so later requests take the normal path even if the
        // template made nothing.
        source.state = PoolState::Instance;
        size_t before = PooledObjects.size();
        CreateObjects();
        platform::Log::Info(PoolIdName(source.id));
        if (PooledObjects.size() > before) return PooledObjects[before];
        return nullptr;
    }
    Prune();
    for (GameObject* obj : PooledObjects)
        if (!obj->activeSelf()) return obj;
    return CreateObject();
}

void ObjectPool::DisableAllObject() {
    Prune();
    for (GameObject* obj : PooledObjects)
        if (obj->activeSelf()) obj->SetActive(false);
}

}  // namespace Do
