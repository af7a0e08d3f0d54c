#include "platform/gl/FrameDrawing.h"

#include <algorithm>
#include <string>

#include "platform/Runtime.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InterfaceDrawItem.h"
#include "platform/ui/InterfaceSystem.h"

namespace railslide::platform::gl {

namespace {

// The share of its box's width that a shrinking line may fill.
constexpr float FittedWidth = 0.9f;

struct FittedText {
    std::string_view text;
    float pixelHeight;
};

// The largest letters at which a line fits its box: as it is, or broken in two at the space
// nearest its middle where the box is tall enough for two lines and that reads larger.
FittedText Fit(const Renderer& renderer, const InterfaceDrawItem& item) {
    const float room = item.screenRect.width * FittedWidth;
    const glm::vec2 size = renderer.MeasureText(item.text, item.pixelHeight);
    if (size.x <= room || size.x <= 0.0f) return {item.text, item.pixelHeight};
    FittedText best{item.text, item.pixelHeight * room / size.x};

    const std::string_view text = item.text;
    if (!item.mayBreak || text.find('\n') != std::string_view::npos) return best;
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle);
    const std::size_t after = text.find(' ', middle);
    std::size_t cut = before;
    if (cut == std::string_view::npos || (after != std::string_view::npos && after - middle < middle - before)) cut = after;
    if (cut == std::string_view::npos) return best;

    // One buffer for every broken line: drawing a frame allocates nothing once it has grown.
    static std::string broken;
    broken.assign(text);
    broken[cut] = '\n';
    const glm::vec2 two = renderer.MeasureText(broken, item.pixelHeight);
    if (two.x <= 0.0f || two.y <= 0.0f) return best;
    const float scale = std::min({1.0f, room / two.x, item.screenRect.height / two.y});
    if (item.pixelHeight * scale > best.pixelHeight) best = {broken, item.pixelHeight * scale};
    return best;
}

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
            const FittedText fitted = item.shrinkToFit ? Fit(renderer, item) : FittedText{item.text, item.pixelHeight};
            renderer.DrawText(fitted.text, item.TextAnchorPoint(), fitted.pixelHeight, item.colour, item.alignment);
        } else if (item.sprite.empty()) {
            renderer.DrawRect(rect, item.colour);
        } else {
            renderer.DrawSprite(rect, item.sprite, item.colour);
        }
    }
}

}  // namespace

float DrawnTextHeight(const Renderer& renderer, const InterfaceDrawItem& item) {
    return item.shrinkToFit ? Fit(renderer, item).pixelHeight : item.pixelHeight;
}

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
