/*
 * Keeps colours as a plain list of id and value pairs, searched from the front; property names are
 * hashed to ids first. A material wraps one such list and counts the changes made to it.
 */
#include "platform/render/Material.h"


namespace railslide::platform {

const Color* MaterialPropertyBlock::Find(int id) const {
    for (const auto& [key, value] : colors) {
        if (key == id) return &value;
    }
    // A found pointer leads into the vector, so it holds only until a colour is added or the list
    // is cleared.
    return nullptr;
}

void MaterialPropertyBlock::SetColor(int id, Color value) {
    for (auto& [key, stored] : colors) {
        if (key == id) {
            // Overwriting in place keeps each id in the list at most once.
            stored = value;
            return;
        }
    }
    colors.emplace_back(id, value);
}

void MaterialPropertyBlock::SetColor(std::string_view property, Color value) {
    SetColor(Material::PropertyToId(property), value);
}

bool MaterialPropertyBlock::HasColor(std::string_view property) const { return HasColor(Material::PropertyToId(property)); }

Color MaterialPropertyBlock::GetColor(int id, Color fallback) const {
    const Color* c = Find(id);
    return c ? *c : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view property, Color fallback) const {
    return GetColor(Material::PropertyToId(property), fallback);
}

// Writes to the block directly, so a new material starts at revision 0.
Material::Material(std::string name, Color color) : name(std::move(name)) { properties.SetColor(ColorId, color); }

void Material::SetColor(int id, Color value) {
    properties.SetColor(id, value);
    // Counts up even when the value is the same as before.
    ++revision;
}

void Material::SetAlpha(float alpha) {
    Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

}  // namespace railslide::platform
