#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"

namespace railslide::platform {

// The shared materials of a runtime, by name. They outlive every scene, so renderers and
// controllers may keep plain pointers to them.
class MaterialLibrary {
public:
    // The material of this name, made (white) on first use.
    Material& Get(std::string_view name);
    Material* Find(std::string_view name) const;
    int Count() const { return static_cast<int>(materials.size()); }
    Material& At(int index) const { return *materials[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::unique_ptr<Material>> materials;
};

}  // namespace railslide::platform
