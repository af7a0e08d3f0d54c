#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "platform/gl/RendererParts.h"

// The kept frame: while the world stands still and only the interface moves (a guide's finger,
// a pulsing button), the last frame's picture is mended where the interface changed and shown
// again, instead of the whole interface being drawn over the whole world each frame. Where the
// drawable keeps what is drawn in it, the mending is done there and only that part is shown.

namespace railslide::platform::gl {

namespace {

constexpr std::size_t QuadVertices = 6;

}  // namespace

glm::ivec4 Renderer::ChangedInterfaceRegion() const {
    const std::vector<InterfaceVertex>& before = picture.interfaceVertices;
    const std::vector<InterfaceVertex>& now = interfaceVertices;
    auto sameQuad = [&](std::size_t a, std::size_t b) {
        for (std::size_t v = 0; v < QuadVertices; ++v) {
            const InterfaceVertex& x = before[a * QuadVertices + v];
            const InterfaceVertex& y = now[b * QuadVertices + v];
            if (x.position != y.position || x.uv != y.uv || x.colour != y.colour || x.mode != y.mode) return false;
        }
        return true;
    };
    // The quads alike at the start and at the end stay; what lies between, before and now, is
    // what changed (a quad moved, faded, came or went).
    const std::size_t oldQuads = before.size() / QuadVertices;
    const std::size_t newQuads = now.size() / QuadVertices;
    std::size_t head = 0;
    while (head < oldQuads && head < newQuads && sameQuad(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < oldQuads - head && tail < newQuads - head && sameQuad(oldQuads - 1 - tail, newQuads - 1 - tail)) ++tail;

    glm::vec2 low(static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
    glm::vec2 high(0.0f);
    auto cover = [&](const std::vector<InterfaceVertex>& vertices, std::size_t from, std::size_t to) {
        for (std::size_t i = from * QuadVertices; i < to * QuadVertices; ++i) {
            low = glm::min(low, vertices[i].position);
            high = glm::max(high, vertices[i].position);
        }
    };
    cover(before, head, oldQuads - tail);
    cover(now, head, newQuads - tail);
    if (high.x <= low.x || high.y <= low.y) return glm::ivec4(0);
    // A pixel more each way: a quad's soft edge and its filtering reach past its corners.
    const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(low)) - 1, glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(high)) + 1, screenSize);
    if (to.x <= from.x || to.y <= from.y) return glm::ivec4(0);
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

bool Renderer::ShowKeptFrame() {
    if (world.checkDirect) return false;
    // A drawable that keeps what is drawn in it is the picture itself: it is mended there, with
    // no copy of its own to mend and then show whole.
    const bool inDrawable = drawable.keeps;
    if (inDrawable) {
        if (picture.size != screenSize) {
            DeleteFramePicture();
            picture.size = screenSize;
        }
    } else if (!picture.framebuffer || picture.size != screenSize || picture.format != world.colourFormat) {
        DeleteFramePicture();
        if (!MakeColourBuffer(picture.framebuffer, picture.colour, screenSize)) {
            DeleteFramePicture();
            return false;
        }
        picture.size = screenSize;
        picture.format = world.colourFormat;
    }
    const bool held = picture.valid && (!inDrawable || drawable.holdsPicture);
    const glm::ivec4 whole(0, 0, screenSize.x, screenSize.y);
    const glm::ivec4 region = held ? ChangedInterfaceRegion() : whole;
    // Mending most of the screen (a panel fading in over all of it) costs a copy more than
    // drawing the frame as any other; that frame is drawn so, and the next builds the picture.
    if (held && 2L * region.z * region.w > static_cast<long>(screenSize.x) * screenSize.y) {
        picture.valid = false;
        return false;
    }
    const GLuint target = inDrawable ? 0 : picture.framebuffer;
    if (region.z > 0 && region.w > 0) {
        const GLuint source = KeptWorldSource();
        // The scissor holds the blit as it holds the draw: the mended pixels are the very ones a
        // whole frame would have.
        glEnable(GL_SCISSOR_TEST);
        glScissor(region.x, region.y, region.z, region.w);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                          world.size == screenSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, screenSize.x, screenSize.y);
        DrawInterface();
        glDisable(GL_SCISSOR_TEST);
        stats.interfacePixels += static_cast<long>(region.z) * region.w;
    }
    if (!inDrawable) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, screenSize.x, screenSize.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats.shownRegion = inDrawable ? region : whole;
    drawable.holdsPicture = inDrawable;
    picture.valid = true;
    picture.interfaceVertices = interfaceVertices;
    stats.pictureShown = true;
    return true;
}

void Renderer::DeleteFramePicture() {
    if (picture.framebuffer) glDeleteFramebuffers(1, &picture.framebuffer);
    if (picture.colour) glDeleteRenderbuffers(1, &picture.colour);
    picture = FramePicture{};
}

}  // namespace railslide::platform::gl
