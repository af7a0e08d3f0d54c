/*
 * Finds materials by exact name with a linear scan.
 */
#include "platform/render/MaterialLibrary.h"

namespace railslide::platform {

Material* MaterialLibrary::Find(std::string_view name) const {
    for (const auto& m : materials) {
        if (m->Name() == name) return m.get();
    }
    return nullptr;
}

Material& MaterialLibrary::Get(std::string_view name) {
    if (Material* m = Find(name)) return *m;
    // Each material has its own allocation, so references handed out earlier survive the vector's
    // growth.
    materials.push_back(std::make_unique<Material>(std::string(name)));
    return *materials.back();
}

}  // namespace railslide::platform
