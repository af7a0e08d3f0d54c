#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ObjectPool.h"

namespace railslide::platform {

class Template;
class Transform;

// The pools of the current runtime, for game code.
class Pools {
public:
    static ObjectPool* Get(std::string_view name);
    static ObjectPool& CreatePool(std::string name, const Template& source, int startSize, int growBy = 1,
                                  Transform* container = nullptr);
};

}  // namespace railslide::platform
