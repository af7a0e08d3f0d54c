#pragma once

#include <string>

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

namespace railslide::platform {

class Material;

// What to draw for an object: a mesh by id and a shared material, with per-renderer colour
// overrides on top. The window runtime draws it while the object is active and `enabled` is
// set; headless it is only data for tests to read.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string mesh, Material* material) : mesh(std::move(mesh)), material(material) {}

    std::string mesh;
    Material* material = nullptr;
    bool enabled = true;

    // Copies the overrides out, as a block to edit and give back with SetPropertyBlock.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = overrides; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    const MaterialPropertyBlock& Overrides() const { return overrides; }
    // The colour drawn for a property: the override if there is one, else the material's.
    Color EffectiveColor(int propertyId) const;
    // Counts SetPropertyBlock calls.
    unsigned OverrideRevision() const { return overrideRevision; }
    bool IsVisible() const { return enabled && IsActive() && material != nullptr; }

private:
    MaterialPropertyBlock overrides;
    unsigned overrideRevision = 0;
};

}  // namespace railslide::platform
