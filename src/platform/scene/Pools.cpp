/*
 * Forwards static calls to the pool service of whichever runtime is current at the time of the
 * call, holding no state itself.
 */
#include "platform/scene/Pools.h"

#include "platform/Runtime.h"

namespace railslide::platform {

ObjectPool* Pools::Get(std::string_view name) { return Runtime::Current().pools.Get(name); }

ObjectPool& Pools::CreatePool(std::string name, const Template& source, int startSize, int growBy, Transform* container) {
    return Runtime::Current().pools.CreatePool(std::move(name), source, startSize, growBy, container);
}

}  // namespace railslide::platform
