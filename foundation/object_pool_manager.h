// ObjectPoolManager: the run's pools of often-spawned effects, one per configured kind.
//
//   auto* pools = obj->AddComponent<ObjectPoolManager>();
//   pools->objectSources.push_back({PoolId::Hit, {"Hit", MakeHitSpark}, 8});
//   ...after it starts:
//   GameObject* spark = ObjectPoolManager::Instance()->GetPooledObject(PoolId::Hit);
//
// When it starts it makes one pool per source (in a container under its own object) and
// maps it by kind; a later source of the same kind replaces the earlier one in the map.
// Scenes' BasePoolManagers register themselves as sub-pools for a while (LoadData), so
// DisableAllObject here reaches their pools as well.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/object_pool.h"
#include "foundation/pool_types.h"
#include "foundation/singleton.h"

namespace Do {

class ObjectPoolManager : public SingletonLate<ObjectPoolManager> {
  public:
    // The configured pools.
    std::vector<ObjectSource> objectSources;

    // An inactive object of kind `id` (see ObjectPool::GetPooledObject); null (logged) for
    // a kind without a pool.
    platform::GameObject* GetPooledObject(PoolId id);
    // The pool of kind `id`, or null.
    ObjectPool* GetPool(PoolId id) const;
    // Deactivates the objects of all pools and of every registered sub-pool, skipping
    // entries that are gone.
    void DisableAllObject();

    // Adds `subPool` (an object with a BasePoolManager) to the registered sub-pools, once.
    void RegisterSubPool(platform::GameObject* subPool);
    // Removes `subPool` from the registered sub-pools.
    void UnregisterSubPool(platform::GameObject* subPool);
    // The registered sub-pool objects that are still alive.
    std::vector<platform::GameObject*> subPools() const;

  protected:
    // Registers Instance, then makes the configured pools.
    void Register() override;

  private:
    // Makes one pool per configured source, once.
    void EnsurePools();

    struct SubPool {
        platform::GameObject* object;
        std::weak_ptr<void> life;
    };
    std::map<PoolId, ObjectPool*> _pools;
    std::vector<SubPool> _subPools;
    bool _poolsMade = false;
};

}  // namespace Do
