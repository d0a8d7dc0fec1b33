/*
 * Keeps a scene's own pools and lends them to ObjectPoolManager for a limited time: LoadData
 * registers this object and a routine removes it again after the delay.
 */
#include "foundation/pool_base_manager.h"

#include <algorithm>

#include "foundation/object_pool_manager.h"
#include "platform/log.h"

namespace Do {

ObjectPool* BasePoolManager::InstancePool(const ObjectSource& source) {
    ObjectPool* pool = ObjectPool::Create(gameObject(), source);
    if (pool) _objectPools.push_back(pool);
    return pool;
}

void BasePoolManager::DisableAllObject() {
    for (ObjectPool* pool : _objectPools)
        if (pool) pool->DisableAllObject();
}

void BasePoolManager::LoadData() {
    ObjectPoolManager* manager = ObjectPoolManager::Instance();
    if (!manager) {
        platform::Log::Warning("BasePoolManager: no ObjectPoolManager to register " +
                               gameObject()->name + " with");
        return;
    }
    manager->RegisterSubPool(gameObject());
    // The old timer must go, or it would end the renewed registration early: with a delay of 1,
    // calls at 0 and 0.6 last until 1.6.
    if (_unregister) StopRoutine(_unregister);
    _unregister = StartRoutine(UnregisterLater());
}

platform::Routine BasePoolManager::UnregisterLater() {
    co_await platform::WaitSeconds(std::max(timeDelay, 0.f));
    _unregister = {};
    if (ObjectPoolManager* manager = ObjectPoolManager::Instance())
        manager->UnregisterSubPool(gameObject());
}

}  // namespace Do
