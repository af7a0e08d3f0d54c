/*
 * Keeps the pools in one list and finds them by a linear name search, which creation runs first so
 * that two pools never share a name.
 */
#include "platform/scene/PoolService.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace railslide::platform {

ObjectPool& PoolService::CreatePool(std::string name, const Template& source, int startSize, int growBy,
                                    Transform* container) {
    if (ObjectPool* existing = Get(name)) {
        Log::Warning("Pool already exists: " + name);
        return *existing;
    }
    // The pool takes the scene id of its container, or of the active scene when it has none.
    const std::uint32_t sceneId = container ? container->GetGameObject().GetScene().Id() : runtime.scenes.Active().Id();
    pools.push_back(std::make_unique<ObjectPool>(std::move(name), source, std::max(0, growBy), container, sceneId));
    ObjectPool& pool = *pools.back();
    // A start size of zero or less makes no copies here, leaving the first take to grow the pool.
    pool.Grow(startSize);
    return pool;
}

ObjectPool* PoolService::Get(std::string_view name) const {
    for (const auto& pool : pools) {
        if (pool->Name() == name) return pool.get();
    }
    return nullptr;
}

void PoolService::DropScene(const Scene& scene) {
    std::erase_if(pools, [&scene](const std::unique_ptr<ObjectPool>& pool) { return pool->BelongsTo(scene); });
}

}  // namespace railslide::platform
