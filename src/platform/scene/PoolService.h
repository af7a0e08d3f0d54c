#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ObjectPool.h"

namespace railslide::platform {

class Scene;
class Runtime;
class Template;
class Transform;

// The named pools of a runtime. A pool belongs to the scene of its container (or the scene
// active when it was made) and goes when that scene is unloaded; a pool whose container was
// marked to survive loads survives with it.
class PoolService {
public:
    explicit PoolService(Runtime& runtime) : runtime(runtime) {}
    PoolService(const PoolService&) = delete;
    PoolService& operator=(const PoolService&) = delete;

    // Makes `startSize` inactive copies under `container` at once. `growBy` copies are added
    // whenever a take finds none free; 0 makes a pool that never grows. A second pool with a
    // name already in use is refused with a log line and the existing one is returned.
    ObjectPool& CreatePool(std::string name, const Template& source, int startSize, int growBy = 1,
                           Transform* container = nullptr);
    ObjectPool* Get(std::string_view name) const;
    void DropScene(const Scene& scene);
    int Count() const { return static_cast<int>(pools.size()); }

private:
    Runtime& runtime;
    std::vector<std::unique_ptr<ObjectPool>> pools;
};

}  // namespace railslide::platform
