#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace railslide::platform {

// Colour values by property id (Material::PropertyToId), as a material or a per-renderer
// override block holds them.
class MaterialPropertyBlock {
public:
    void SetColor(int id, Color value);
    void SetColor(std::string_view property, Color value);
    bool HasColor(int id) const { return Find(id) != nullptr; }
    bool HasColor(std::string_view property) const;
    // The value, or `fallback` when the property is not set.
    Color GetColor(int id, Color fallback = Color(0.0f, 0.0f, 0.0f, 0.0f)) const;
    Color GetColor(std::string_view property, Color fallback = Color(0.0f, 0.0f, 0.0f, 0.0f)) const;
    bool IsEmpty() const { return colors.empty(); }
    void Clear() { colors.clear(); }
    int Count() const { return static_cast<int>(colors.size()); }
    std::pair<int, Color> At(int index) const { return colors[static_cast<std::size_t>(index)]; }

private:
    const Color* Find(int id) const;
    std::vector<std::pair<int, Color>> colors;
};

}  // namespace railslide::platform
