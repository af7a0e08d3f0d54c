#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/gl/RendererParts.h"

// The world's own buffer: multisampled, at a share of the screen, resolved and stretched over
// the drawable, and its picture kept for frames in which only the interface changes.

namespace railslide::platform::gl {

void Renderer::SetWorldBuffer(int samples, float scale) {
    const int wanted = std::max(0, samples);
    // Another sample count needs another buffer; another scale shows as another size.
    if (world.used && wanted != world.samples) {
        world.madeSamples = -1;
        kept.valid = false;
    }
    world.used = true;
    world.samples = wanted;
    world.scale = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 0.0f;
}

float Renderer::WorldScaleFor(glm::ivec2 drawableSize) {
    // Up to half as many pixels again as a 540x960 screen has (720x1080, say) the world is
    // drawn at full size; above that, at a size with that many pixels, but never below three
    // quarters of the screen each way: 1080x1920 draws it at three quarters, 810x1440.
    constexpr double FullSizePixels = 540.0 * 960.0 * 1.5;
    const double pixels = static_cast<double>(drawableSize.x) * static_cast<double>(drawableSize.y);
    if (pixels <= FullSizePixels) return 1.0f;
    return static_cast<float>(std::max(0.75, std::sqrt(FullSizePixels / pixels)));
}

void Renderer::DeleteWorldBuffer() {
    const GLuint framebuffers[] = {world.framebuffer, world.resolvedFramebuffer, world.keptFramebuffer};
    const GLuint renderbuffers[] = {world.colour, world.depth, world.resolvedColour, world.keptColour};
    glDeleteFramebuffers(3, framebuffers);
    glDeleteRenderbuffers(4, renderbuffers);
    world.framebuffer = world.resolvedFramebuffer = world.keptFramebuffer = 0;
    world.colour = world.depth = world.resolvedColour = world.keptColour = 0;
    world.keptCopied = false;
    world.size = glm::ivec2(0);
    world.madeSamples = -1;
    kept.valid = false;
    picture.valid = false;
}

glm::ivec2 Renderer::WorldSize() const {
    const float scale = world.scale > 0.0f ? world.scale : WorldScaleFor(screenSize);
    return glm::max(glm::ivec2(glm::round(glm::vec2(screenSize) * scale)), glm::ivec2(1));
}

bool Renderer::WorldKept() const {
    if (!kept.valid || !world.framebuffer || world.madeSamples < 0 || kept.size != world.size ||
        world.size != WorldSize())
        return false;
    if (kept.clearColour != clearColour || kept.view != view || kept.projection != projection ||
        kept.lightDirection != lightDirection || kept.draws.size() != draws.size())
        return false;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& a = draws[i];
        const MeshDraw& b = kept.draws[i];
        if (a.mesh != b.mesh || a.model != b.model || a.colour != b.colour || a.emission != b.emission) return false;
    }
    return true;
}

void Renderer::BeginWorld() {
    const glm::ivec2 size = WorldSize();
    if (size != world.size || world.madeSamples < 0) {
        DeleteWorldBuffer();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const int samples = std::min(world.samples > 1 ? world.samples : 0, static_cast<int>(most));
        // At the drawable's own size a multisampled world resolves straight into the drawable
        // when its format is the drawable's: no alpha when the drawable has none.
        const bool direct = samples > 0 && size == screenSize && !world.directRefused;
        GLint drawableAlpha = 8;
        if (direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                                  &drawableAlpha);
        }
        world.colourFormat = drawableAlpha == 0 ? GL_RGB8 : GL_RGBA8;
        glGenFramebuffers(1, &world.framebuffer);
        glGenRenderbuffers(1, &world.colour);
        glGenRenderbuffers(1, &world.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, world.colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, world.colourFormat, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, world.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, world.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, world.depth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        world.size = size;
        // Otherwise a multisampled buffer is resolved at its own size and in its own format;
        // stretching and converting take a plain buffer.
        if (complete && samples > 0 && !direct) complete = MakeResolvedBuffer();
        world.checkDirect = complete && direct;
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (!complete) {
            Log::Warning("The world is drawn straight to the screen: the driver refused a buffer of its own");
            DeleteWorldBuffer();
            world.used = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, screenSize.x, screenSize.y);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        world.madeSamples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
    glViewport(0, 0, world.size.x, world.size.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool Renderer::MakeResolvedBuffer() { return MakeColourBuffer(world.resolvedFramebuffer, world.resolvedColour); }

bool Renderer::MakeColourBuffer(unsigned& framebuffer, unsigned& colour, glm::ivec2 size) {
    if (size == glm::ivec2(0)) size = world.size;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, world.colourFormat, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

GLuint Renderer::KeptWorldSource() {
    if (world.madeSamples <= 0) return world.framebuffer;
    if (world.resolvedFramebuffer) return world.resolvedFramebuffer;
    // The kept picture is shown again from a copy resolved once: a plain copy each frame, not
    // another resolve of every sample.
    if (!world.keptFramebuffer) {
        MakeColourBuffer(world.keptFramebuffer, world.keptColour);
        world.keptCopied = false;
    }
    if (!world.keptCopied) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, world.keptFramebuffer);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, world.size.x, world.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        world.keptCopied = true;
    }
    return world.keptFramebuffer;
}

void Renderer::ShowWorld(bool kept) {
    if (world.checkDirect) {
        // Once per buffer: the driver says only by an error whether the formats matched.
        world.checkDirect = false;
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (glGetError() == GL_NO_ERROR) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        world.directRefused = true;
        if (!MakeResolvedBuffer()) {
            Log::Warning("The world is drawn straight to the screen: the driver refused a buffer of its own");
            DeleteWorldBuffer();
            world.used = false;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
    }
    if (kept && world.madeSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, KeptWorldSource());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                          world.size == screenSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    world.keptCopied = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
    if (world.resolvedFramebuffer) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, world.resolvedFramebuffer);
        glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, world.size.x, world.size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world.resolvedFramebuffer);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, world.size.x, world.size.y, 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT,
                      world.size == screenSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace railslide::platform::gl
