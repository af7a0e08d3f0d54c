/*
 * Stores a renderer's colour overrides and resolves the colour to draw.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Material.h"

namespace railslide::platform {

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    overrides = block;
    ++overrideRevision;
}

Color MeshRenderer::EffectiveColor(int propertyId) const {
    if (overrides.HasColor(propertyId)) return overrides.GetColor(propertyId);
    // An unset main colour falls back to white, any other unset property to transparent black.
    if (material) return propertyId == Material::ColorId ? material->GetColor() : material->GetColor(propertyId);
    return Color(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace railslide::platform
