// ObjectPool: reusable copies of one template object, kept inactive under the pool's own
// container object until someone takes one.
//
//   ObjectPool* pool = ObjectPool::Create(managerObject, source);
//   GameObject* spark = pool->GetPooledObject();   // inactive: place it, then SetActive(true)
//
// Objects go back to the pool by being deactivated. The pool grows when every object is in
// use and never shrinks; an object destroyed from outside simply leaves the pool.
#pragma once

#include <memory>
#include <vector>

#include "foundation/pool_types.h"
#include "platform/object.h"

namespace Do {

class ObjectPool : public platform::Component {
  public:
    // The configuration in use.
    ObjectSource source;
    // Every object of the pool, in the order made.
    std::vector<platform::GameObject*> PooledObjects;

    // Makes a container named after the template followed by " Pools" under `parent`,
    // with an ObjectPool initialised from `source`; null (logged) for an empty source.
    static ObjectPool* Create(platform::GameObject* parent, const ObjectSource& source);

    // Stores `source` and starts an empty list; unless the source is Waiting, makes the
    // objects now.
    void Initialize(const ObjectSource& source);
    // An inactive object to use: the first idle one, or a new one when all are in use. A
    // Waiting pool makes its objects on this first request (and is then Instance). Null
    // only when the template makes nothing.
    platform::GameObject* GetPooledObject();
    // Deactivates every active object of the pool.
    void DisableAllObject();

    bool WantsUpdate() const override { return false; }

  private:
    // Makes max(lenght, 1) inactive copies of the template.
    void CreateObjects();
    // Makes one inactive copy of the template under the container; null if it made nothing.
    platform::GameObject* CreateObject();
    // Drops objects that were destroyed from outside.
    void Prune();

    std::vector<std::weak_ptr<void>> _lives;  // one per entry of PooledObjects
};

}  // namespace Do
