#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/StringHash.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace railslide::platform {

// A shared look: a colour set on a material shows on every renderer that uses it. Colours
// are named properties; "_Color" is the main colour, whose alpha is the material's opacity.
class Material {
public:
    explicit Material(std::string name, Color color = Color(1.0f, 1.0f, 1.0f, 1.0f));
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // The same string hash as animator triggers.
    static constexpr int PropertyToId(std::string_view property) { return StringHash(property); }
    static constexpr int ColorId = StringHash("_Color");
    static constexpr int EmissionColorId = StringHash("_EmissionColor");

    const std::string& Name() const { return name; }

    Color GetColor() const { return properties.GetColor(ColorId, Color(1.0f, 1.0f, 1.0f, 1.0f)); }
    void SetColor(Color value) { SetColor(ColorId, value); }
    Color GetColor(int id) const { return properties.GetColor(id); }
    Color GetColor(std::string_view property) const { return properties.GetColor(property); }
    void SetColor(int id, Color value);
    void SetColor(std::string_view property, Color value) { SetColor(PropertyToId(property), value); }
    bool HasColor(std::string_view property) const { return properties.HasColor(property); }
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha);
    const MaterialPropertyBlock& Properties() const { return properties; }

    // Counts changes, so a renderer can tell when to upload again.
    unsigned Revision() const { return revision; }

private:
    std::string name;
    MaterialPropertyBlock properties;
    unsigned revision = 0;
};

}  // namespace railslide::platform
