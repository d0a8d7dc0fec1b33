/*
 * Keeps one ObjectPool per id, built from objectSources, and a separate list of sub-pool objects
 * that register themselves or are registered by others. Requests by id go through GetPool, while
 * DisableAllObject reaches both the own pools and the sub-pools. Sub-pools are held with life
 * tokens, so one that is destroyed without unregistering is skipped and later dropped.
 */
#include "foundation/object_pool_manager.h"

#include <algorithm>

#include "foundation/pool_base_manager.h"
#include "platform/log.h"

namespace Do {

using platform::GameObject;

void ObjectPoolManager::Register() {
    SingletonLate<ObjectPoolManager>::Register();
    EnsurePools();
}

// Runs its work once, from Register or from the first request, whichever comes first; sources
// added afterwards get no pool. If two sources share an id, the later pool is the one found.
void ObjectPoolManager::EnsurePools() {
    if (_poolsMade) return;
    _poolsMade = true;
    for (const ObjectSource& source : objectSources)
        if (ObjectPool* pool = ObjectPool::Create(gameObject(), source)) _pools[source.id] = pool;
}

ObjectPool* ObjectPoolManager::GetPool(PoolId id) const {
    auto it = _pools.find(id);
    return it == _pools.end() ? nullptr : it->second;
}

GameObject* ObjectPoolManager::GetPooledObject(PoolId id) {
    EnsurePools();
    if (ObjectPool* pool = GetPool(id)) return pool->GetPooledObject();
    platform::Log::Warning("ObjectPoolManager: no pool for " + PoolIdName(id));
    return nullptr;
}

void ObjectPoolManager::DisableAllObject() {
    for (auto& [id, pool] : _pools)
        if (pool) pool->DisableAllObject();
    for (const SubPool& sub : _subPools) {
        // The token is checked before the pointer is followed, as the object may already be
        // destroyed.
        if (sub.life.expired() || !sub.object) continue;
        if (auto* base = sub.object->GetComponent<BasePoolManager>()) base->DisableAllObject();
    }
}

void ObjectPoolManager::RegisterSubPool(GameObject* subPool) {
    if (!subPool) return;
    // Dead entries go first: a new object could reuse a destroyed one's address and be taken for a
    // duplicate below.
    std::erase_if(_subPools, [](const SubPool& s) { return s.life.expired(); });
    for (const SubPool& s : _subPools)
        if (s.object == subPool) return;
    _subPools.push_back({subPool, subPool->LifeToken()});
}

void ObjectPoolManager::UnregisterSubPool(GameObject* subPool) {
    std::erase_if(_subPools,
                  [subPool](const SubPool& s) { return s.object == subPool || s.life.expired(); });
}

std::vector<GameObject*> ObjectPoolManager::subPools() const {
    std::vector<GameObject*> out;
    for (const SubPool& s : _subPools)
        if (!s.life.expired()) out.push_back(s.object);
    return out;
}

}  // namespace Do
