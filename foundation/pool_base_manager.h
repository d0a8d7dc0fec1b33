// BasePoolManager: a scene's own set of object pools, which registers itself with the
// ObjectPoolManager for a while so that DisableAllObject there reaches its pools too.
#pragma once

#include <vector>

#include "foundation/object_pool.h"
#include "foundation/pool_types.h"
#include "platform/routine.h"

namespace Do {

class BasePoolManager : public platform::Behaviour {
  public:
    // Seconds of scaled game time the registration with ObjectPoolManager lasts.
    float timeDelay = 1.f;

    // Makes a pool for `source` in a container "<template name> Pools" under this object
    // and keeps it; null (logged) for an empty source.
    ObjectPool* InstancePool(const ObjectSource& source);
    // Deactivates the objects of all this manager's pools.
    void DisableAllObject();
    // Registers this object with ObjectPoolManager as a sub-pool and (re)schedules its
    // unregistration after `timeDelay` seconds, cancelling one still pending.
    void LoadData();

    // The pools made so far.
    const std::vector<ObjectPool*>& objectPools() const { return _objectPools; }

  private:
    // Waits `timeDelay` seconds, then unregisters from ObjectPoolManager.
    platform::Routine UnregisterLater();

    std::vector<ObjectPool*> _objectPools;
    platform::RoutineHandle _unregister;
};

}  // namespace Do
