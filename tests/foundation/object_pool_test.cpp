// Object pools: filling up front or on the first request, growth, returning objects by
// deactivating them, and the manager that maps pools by kind and reaches scene sub-pools.
#include "foundation/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/object_pool_manager.h"
#include "foundation/pool_base_manager.h"
#include "foundation/pool_types.h"
#include "platform/engine.h"
#include "platform/log.h"

using namespace Do;
using platform::Engine;
using platform::GameObject;

namespace {

// Frames of 1/8 s: whole numbers of frames make the delays below.
constexpr float kFrame = 0.125f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
}

// A source whose template makes a plain object and counts how many it made.
ObjectSource Source(PoolId id, const std::string& name, int lenght, PoolState state,
                    int* built = nullptr) {
    return {id,
            {name,
             [built](GameObject* parent) {
                 if (built) ++*built;
                 return GameObject::Create("made", parent);
             }},
            lenght,
            state};
}

int ActiveCount(const ObjectPool& pool) {
    int n = 0;
    for (GameObject* o : pool.PooledObjects) n += o->activeSelf() ? 1 : 0;
    return n;
}

// Collects log lines while it lives.
class LogCapture {
  public:
    LogCapture() {
        platform::Log::SetSink(
            [this](platform::LogLevel, const std::string& t) { lines.push_back(t); });
    }
    ~LogCapture() { platform::Log::SetSink(nullptr); }
    bool Has(const std::string& text) const {
        for (const auto& l : lines)
            if (l == text) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override { root = GameObject::Create("Pools"); }
    void TearDown() override { Engine::Shutdown(); }
    GameObject* root = nullptr;
};

// An Instance pool makes max(lenght, 1) inactive, named copies in its own container.
TEST_F(ObjectPoolTest, InstancePoolMakesItsObjectsUpFront) {
    struct Case {
        int lenght;
        size_t made;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{4, 4}}) {
        int built = 0;
        ObjectPool* pool = ObjectPool::Create(
            root, Source(PoolId::Buff, "Buff", c.lenght, PoolState::Instance, &built));
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->gameObject()->name, "Buff Pools");
        EXPECT_EQ(pool->gameObject()->parent(), root);
        ASSERT_EQ(pool->PooledObjects.size(), c.made) << "lenght " << c.lenght;
        EXPECT_EQ(built, static_cast<int>(c.made));
        for (GameObject* o : pool->PooledObjects) {
            EXPECT_FALSE(o->activeSelf());
            EXPECT_EQ(o->parent(), pool->gameObject());
            EXPECT_EQ(o->name, "Buff");
        }
    }
}

// A Waiting pool makes nothing until asked; the first request makes them all, logs the
// kind, returns the first, and the pool behaves as an Instance pool from then on.
TEST_F(ObjectPoolTest, WaitingPoolCreatesOnTheFirstRequest) {
    int built = 0;
    ObjectPool* pool =
        ObjectPool::Create(root, Source(PoolId::Hit, "Hit", 3, PoolState::Waiting, &built));
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->PooledObjects.empty());
    EXPECT_EQ(built, 0);
    LogCapture log;
    GameObject* first = pool->GetPooledObject();
    EXPECT_TRUE(log.Has("Hit"));
    ASSERT_EQ(pool->PooledObjects.size(), 3u);
    EXPECT_EQ(first, pool->PooledObjects[0]);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->source.state, PoolState::Instance);
    // The second request takes the first idle object, without making more.
    first->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject(), pool->PooledObjects[1]);
    EXPECT_EQ(built, 3);
}

// With every object in use the pool grows by one; an object handed back (deactivated) is
// the next one given out.
TEST_F(ObjectPoolTest, GrowsWhenAllAreActiveAndReusesReturnedObjects) {
    ObjectPool* pool =
        ObjectPool::Create(root, Source(PoolId::Bullet, "Bullet", 2, PoolState::Instance));
    for (int i = 0; i < 2; ++i) pool->GetPooledObject()->SetActive(true);
    EXPECT_EQ(ActiveCount(*pool), 2);
    GameObject* extra = pool->GetPooledObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->PooledObjects.size(), 3u);
    EXPECT_EQ(extra, pool->PooledObjects[2]);
    EXPECT_FALSE(extra->activeSelf());
    extra->SetActive(true);
    pool->PooledObjects[1]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), pool->PooledObjects[1]);
    EXPECT_EQ(pool->PooledObjects.size(), 3u);
}

TEST_F(ObjectPoolTest, DisableAllObjectDeactivatesEveryActiveObject) {
    ObjectPool* pool =
        ObjectPool::Create(root, Source(PoolId::Dash, "Dash", 3, PoolState::Instance));
    pool->PooledObjects[0]->SetActive(true);
    pool->PooledObjects[2]->SetActive(true);
    pool->DisableAllObject();
    EXPECT_EQ(ActiveCount(*pool), 0);
    EXPECT_EQ(pool->PooledObjects.size(), 3u);
}

// An object destroyed from outside leaves the pool instead of being handed out again.
TEST_F(ObjectPoolTest, DestroyedObjectsLeaveThePool) {
    ObjectPool* pool =
        ObjectPool::Create(root, Source(PoolId::Blink, "Blink", 2, PoolState::Instance));
    GameObject* gone = pool->PooledObjects[0];
    GameObject::Destroy(gone);
    Frames(1);
    GameObject* next = pool->GetPooledObject();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(pool->PooledObjects.size(), 1u);
    EXPECT_EQ(next, pool->PooledObjects[0]);
    pool->DisableAllObject();  // must not touch the destroyed one
}

// No template: no pool, and a line saying so. A template that makes nothing gives null.
TEST_F(ObjectPoolTest, BadSourcesAreReportedNotCrashed) {
    LogCapture log;
    ObjectSource empty;
    empty.id = PoolId::Defense;
    EXPECT_EQ(ObjectPool::Create(root, empty), nullptr);
    EXPECT_FALSE(log.lines.empty());
    ObjectSource nothing{PoolId::BulletHit,
                         {"Nothing", [](GameObject*) { return nullptr; }},
                         2,
                         PoolState::Instance};
    ObjectPool* pool = ObjectPool::Create(root, nothing);
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->PooledObjects.empty());
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_GE(log.lines.size(), 3u);
}

TEST(PoolIdTest, NamesAndValues) {
    EXPECT_EQ(static_cast<int>(PoolId::Buff), 0);
    EXPECT_EQ(static_cast<int>(PoolId::BulletHit), 6);
    EXPECT_EQ(static_cast<int>(PoolState::Waiting), 1);
    EXPECT_EQ(PoolIdName(PoolId::BulletHit), "BulletHit");
    EXPECT_EQ(PoolIdName(static_cast<PoolId>(42)), "PoolId(42)");
}

// ---------------------------------------------------------------------------- managers

class PoolManagerTest : public ObjectPoolTest {
  protected:
    void SetUp() override {
        ObjectPoolTest::SetUp();
        manager = GameObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
        manager->objectSources = {Source(PoolId::Hit, "Hit", 2, PoolState::Instance),
                                  Source(PoolId::Bullet, "Bullet", 3, PoolState::Waiting),
                                  ObjectSource{PoolId::Dash, {}, 1, PoolState::Instance}};
        Frames(1);
    }
    ObjectPoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, StartMakesOnePoolPerSourceMappedByKind) {
    EXPECT_EQ(ObjectPoolManager::Instance(), manager);
    ObjectPool* hit = manager->GetPool(PoolId::Hit);
    ObjectPool* bullet = manager->GetPool(PoolId::Bullet);
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(manager->GetPool(PoolId::Dash), nullptr) << "an empty source makes no pool";
    EXPECT_EQ(hit->gameObject()->parent(), manager->gameObject());
    EXPECT_EQ(hit->PooledObjects.size(), 2u);
    EXPECT_TRUE(bullet->PooledObjects.empty());
    GameObject* b = manager->GetPooledObject(PoolId::Bullet);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), bullet->gameObject());
    EXPECT_EQ(bullet->PooledObjects.size(), 3u);
    LogCapture log;
    EXPECT_EQ(manager->GetPooledObject(PoolId::Blink), nullptr);
    EXPECT_FALSE(log.lines.empty());
}

// DisableAllObject reaches the manager's pools and the registered sub-pools; LoadData keeps
// a sub-pool registered for `timeDelay` seconds from its latest call.
TEST_F(PoolManagerTest, SubPoolsAreReachedWhileRegistered) {
    auto* sceneObj = GameObject::Create("Scene Pools");
    auto* scenePools = sceneObj->AddComponent<BasePoolManager>();
    scenePools->timeDelay = 1.f;
    ObjectPool* sparks =
        scenePools->InstancePool(Source(PoolId::Buff, "Spark", 2, PoolState::Instance));
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->gameObject()->name, "Spark Pools");
    EXPECT_EQ(sparks->gameObject()->parent(), sceneObj);
    EXPECT_EQ(scenePools->InstancePool(ObjectSource{}), nullptr);
    EXPECT_EQ(scenePools->objectPools().size(), 1u);

    auto useAll = [&] {
        manager->GetPooledObject(PoolId::Hit)->SetActive(true);
        sparks->GetPooledObject()->SetActive(true);
    };
    scenePools->LoadData();
    EXPECT_EQ(manager->subPools().size(), 1u);
    useAll();
    manager->DisableAllObject();
    EXPECT_EQ(ActiveCount(*manager->GetPool(PoolId::Hit)), 0);
    EXPECT_EQ(ActiveCount(*sparks), 0);

    Frames(5);  // 0.625 s: still registered; calling again restarts the 1 s
    scenePools->LoadData();
    EXPECT_EQ(manager->subPools().size(), 1u) << "registered once";
    Frames(6);  // 0.75 s after the second call: would have ended after the first
    EXPECT_EQ(manager->subPools().size(), 1u);
    Frames(3);  // 1.125 s after the second call
    EXPECT_TRUE(manager->subPools().empty());

    useAll();
    manager->DisableAllObject();
    EXPECT_EQ(ActiveCount(*manager->GetPool(PoolId::Hit)), 0);
    EXPECT_EQ(ActiveCount(*sparks), 1) << "no longer registered";
    scenePools->DisableAllObject();
    EXPECT_EQ(ActiveCount(*sparks), 0);
}

// A registered sub-pool that is destroyed is skipped.
TEST_F(PoolManagerTest, DestroyedSubPoolsAreSkipped) {
    auto* sceneObj = GameObject::Create("Scene Pools");
    auto* scenePools = sceneObj->AddComponent<BasePoolManager>();
    scenePools->timeDelay = 10.f;
    scenePools->InstancePool(Source(PoolId::Buff, "Spark", 1, PoolState::Instance));
    scenePools->LoadData();
    GameObject::Destroy(sceneObj);
    Frames(1);
    EXPECT_TRUE(manager->subPools().empty());
    manager->DisableAllObject();
}

TEST_F(ObjectPoolTest, LoadDataWithoutAManagerIsReported) {
    auto* scenePools = GameObject::Create("Scene Pools")->AddComponent<BasePoolManager>();
    LogCapture log;
    scenePools->LoadData();
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
