#include "platform/gl/FrameDrawing.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Runtime.h"
#include "platform/gl/Renderer.h"
#include "platform/ui/InterfaceDrawItem.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::platform::gl {

namespace {

void DrawScene(Runtime& runtime, Renderer& renderer) {
    // Every object belongs to the active scene or the persistent one, so this is both.
    for (int i = 0; i < runtime.scenes.ObjectCount(); ++i) {
        const GameObject& object = runtime.scenes.ObjectAt(i);
        if (!object.ActiveInHierarchy()) continue;
        for (int c = 0; c < object.ComponentCount(); ++c) {
            const auto* mesh = dynamic_cast<const MeshRenderer*>(&object.GetComponentAt(c));
            if (!mesh || !mesh->IsVisible()) continue;
            const Color colour = mesh->EffectiveColor(Material::ColorId);
            const Color emission = mesh->EffectiveColor(Material::EmissionColorId);
            renderer.DrawMesh(mesh->mesh, object.transform.LocalToWorldMatrix(), colour, glm::vec3(emission));
        }
    }
}

void DrawInterface(Runtime& runtime, Renderer& renderer) {
    for (const InterfaceDrawItem& item : InterfaceSystem::Of(runtime).BuildDrawList()) {
        const Rect& rect = item.screenRect;
        if (item.kind == InterfaceDrawItem::Kind::Text) {
            renderer.DrawText(item.text, item.TextAnchorPoint(), item.pixelHeight, item.colour, item.alignment);
        } else if (item.sprite.empty()) {
            renderer.DrawRect(rect, item.colour);
        } else {
            renderer.DrawSprite(rect, item.sprite, item.colour);
        }
    }
}

}  // namespace

void DrawWorld(Runtime& runtime, Renderer& renderer, glm::ivec2 drawableSize) {
    const Camera* camera = Camera::Main();
    renderer.BeginFrame(drawableSize, camera ? camera->backgroundColor : NoCameraColour);
    if (camera) {
        renderer.SetCamera(camera->ViewMatrix(), camera->ProjectionMatrix(), LightDirection);
        DrawScene(runtime, renderer);
    }
    DrawInterface(runtime, renderer);
}

}  // namespace railslide::platform::gl
