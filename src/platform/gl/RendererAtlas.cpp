/*
 * Packing runs in three stages that share the atlas members: PlaceAtlas picks a place for each
 * image and sets the sprites' texture coordinates, CopyAtlasImages fills a texel buffer in memory,
 * and UploadAtlasRows sends its rows to the texture. BuildAtlas runs them in one go, while
 * PackAtlasStep does a bounded piece a call and keeps its position in atlasStep. AddSprite only
 * stores the image and marks the atlas stale. RefreshAtlas then brings the texture up to date,
 * starting over if a stepped packing is still under way.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/gl/RendererParts.h"

// The interface atlas: the white block, the font's glyphs and every sprite added, packed in
// rows into one texture, packed again when sprites are added.

namespace railslide::platform::gl {

namespace {

// About a megabyte of texels a step: a piece of a page's start each.
constexpr int AtlasBandRows = 256;
constexpr std::size_t AtlasStepTexels = 256 * 1024;

}  // namespace

bool Renderer::BuildAtlas(std::string* error) {
    // Cleared before the packing can fail, so a failure does not leave the flag set.
    atlasStale = false;
    if (!PlaceAtlas(error)) return false;
    while (!CopyAtlasImages()) {
    }
    // The full range replaces the whole texture, including one that a stepped packing had filled
    // only in part.
    UploadAtlasRows(0, static_cast<int>(atlasSize.y));
    // Ends a stepped packing this call overtook; otherwise the next PackAtlasStep would carry on
    // with texels that are gone.
    atlasStep = AtlasStep::None;
    atlasTexels.reset();
    return true;
}

bool Renderer::PackAtlasStep() {
    switch (atlasStep) {
    case AtlasStep::None: {
        if (!atlasStale) return true;
        atlasStale = false;
        std::string error;
        if (!PlaceAtlas(&error)) {
            Log::Warning(error);
            // True means no steps are left, so a caller looping until then also stops after a
            // failure.
            return true;
        }
        atlasStep = AtlasStep::Copying;
        return false;
    }
    case AtlasStep::Copying:
        if (CopyAtlasImages()) {
            atlasStep = AtlasStep::Uploading;
            atlasRowsUploaded = 0;
        }
        return false;
    case AtlasStep::Uploading:
        break;
    }
    const int height = static_cast<int>(atlasSize.y);
    // An atlas 600 rows high goes up as rows 0 to 256, 256 to 512 and 512 to 600; the first two
    // calls return false and the third true.
    const int to = std::min(atlasRowsUploaded + AtlasBandRows, height);
    UploadAtlasRows(atlasRowsUploaded, to);
    atlasRowsUploaded = to;
    if (to < height) return false;
    atlasStep = AtlasStep::None;
    atlasTexels.reset();
    // The texture changed under the recorded vertices, so a frame queued with the same ones could
    // look different from the last.
    drawn.valid = false;
    picture.valid = false;
    return true;
}

// The white block, the glyphs, then the sprites in the order they were added: `owner` is each
// one's sprite, none for the glyphs.
void Renderer::ListAtlasImages() {
    atlasOwners.clear();
    atlasOwners.reserve(spriteImages.size() + 1);
    atlasOwners.push_back(whiteSprite);
    atlasOwners.push_back(NoSprite);
    for (std::size_t id = 0; id < spriteImages.size(); ++id) {
        // The white block is among the sprite images too and was listed first, so it is left out
        // here.
        if (static_cast<SpriteId>(id) != whiteSprite) atlasOwners.push_back(static_cast<SpriteId>(id));
    }
}

glm::ivec2 Renderer::AtlasImageSize(SpriteId owner) const {
    if (owner == NoSprite) return {font->BitmapWidth(), font->BitmapHeight()};
    const ImageData& image = spriteImages[static_cast<std::size_t>(owner)];
    return {image.width, image.height};
}

bool Renderer::PlaceAtlas(std::string* error) {
    ListAtlasImages();
    const std::size_t count = atlasOwners.size();
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first keeps images of like height in one row and wastes less space; the stable sort
    // keeps equal heights in the order they were listed.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return AtlasImageSize(atlasOwners[a]).y > AtlasImageSize(atlasOwners[b]).y;
    });
    std::vector<glm::ivec2>& at = atlasPlaces;
    at.assign(count, glm::ivec2(0));
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i : order) {
        const glm::ivec2 size = AtlasImageSize(atlasOwners[i]);
        // A row is as high as its first image, the tallest in it. After a row that starts at y = 0
        // with an image 64 high, the next starts at 64 + AtlasGap.
        if (x + size.x > AtlasWidth) {
            x = 0;
            y += rowHeight + AtlasGap;
            rowHeight = 0;
        }
        // Indexed by position in atlasOwners, not by sorted position, so CopyAtlasImages can walk
        // both lists together.
        at[i] = {x, y};
        x += size.x + AtlasGap;
        rowHeight = std::max(rowHeight, size.y);
    }
    const int height = y + rowHeight;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Checked before atlasSize and the sprites' coordinates change, so on failure they still match
    // the texture uploaded earlier. A limit of 0 counts as unknown.
    if (largest > 0 && height > largest) {
        if (error) *error = "The interface images need an atlas " + std::to_string(height) + " texels high; the driver allows " +
                            std::to_string(largest);
        return false;
    }
    // Cleared a step at a time with the copying: a page's start is not held up by megabytes of
    // zeros at once.
    atlasBytes = static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(height) * 4;
    // A plain array new leaves the bytes unset; CopyAtlasImages zeroes them all before it copies
    // an image.
    atlasTexels.reset(new std::uint8_t[atlasBytes]);
    atlasBytesCleared = 0;
    atlasImagesCopied = 0;
    atlasSize = {static_cast<float>(AtlasWidth), static_cast<float>(height)};
    for (std::size_t i = 0; i < count; ++i) {
        const SpriteId owner = atlasOwners[i];
        if (owner == NoSprite) {
            fontAtlasOrigin = glm::vec2(at[i]);
            continue;
        }
        const ImageData& image = spriteImages[static_cast<std::size_t>(owner)];
        Sprite& sprite = sprites[static_cast<std::size_t>(owner)];
        // The white block is sampled at its middle only, so filtering never reaches its edge.
        const glm::vec2 inset = owner == whiteSprite ? glm::vec2(1.5f) : glm::vec2(0.0f);
        // An image at y = 64 in an atlas 256 high gets a top coordinate of 0.25. A new height can
        // change this even for a sprite that keeps its place.
        sprite.uvTopLeft = (glm::vec2(at[i]) + inset) / atlasSize;
        sprite.uvBottomRight = (glm::vec2(at[i] + glm::ivec2(image.width, image.height)) - inset) / atlasSize;
        sprite.border = image.border;
    }
    return true;
}

bool Renderer::CopyAtlasImages() {
    // Clears at most 1 MiB a call: 2.5 MiB takes three calls, each returning false, and copying
    // begins with the fourth.
    if (atlasBytesCleared < atlasBytes) {
        const std::size_t clear = std::min(atlasBytes - atlasBytesCleared, AtlasStepTexels * 4);
        std::memset(&atlasTexels[atlasBytesCleared], 0, clear);
        atlasBytesCleared += clear;
        return false;
    }
    std::size_t copied = 0;
    // The budget is checked between images, so one larger than the whole budget is still copied in
    // a single step.
    while (atlasImagesCopied < atlasOwners.size() && copied < AtlasStepTexels) {
        const std::size_t i = atlasImagesCopied++;
        const SpriteId owner = atlasOwners[i];
        const glm::ivec2 size = AtlasImageSize(owner);
        const glm::ivec2 at = atlasPlaces[i];
        for (int row = 0; row < size.y; ++row) {
            auto* to = &atlasTexels[(static_cast<std::size_t>(at.y + row) * AtlasWidth + static_cast<std::size_t>(at.x)) * 4];
            if (owner == NoSprite) {
                // The glyphs are white texels whose alpha is the distance field.
                const std::uint8_t* from = &font->Bitmap()[static_cast<std::size_t>(row * size.x)];
                for (int column = 0; column < size.x; ++column, to += 4) {
                    to[0] = to[1] = to[2] = 255;
                    to[3] = from[column];
                }
                continue;
            }
            const auto* from = &spriteImages[static_cast<std::size_t>(owner)].rgba[static_cast<std::size_t>(row * size.x) * 4];
            std::copy_n(from, size.x * 4, to);
        }
        copied += static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    }
    return atlasImagesCopied >= atlasOwners.size();
}

void Renderer::UploadAtlasRows(int from, int to) {
    const int height = static_cast<int>(atlasSize.y);
    if (!atlasTexture) glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (from == 0 && to == height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlasTexels.get());
    } else {
        // The first band allocates the full height without data, since glTexSubImage2D can only
        // write into storage that exists.
        if (from == 0) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, AtlasWidth, to - from, GL_RGBA, GL_UNSIGNED_BYTE,
                        &atlasTexels[static_cast<std::size_t>(from) * AtlasWidth * 4]);
    }
    if (from == 0) {
        // The default minifying filter expects mipmaps, which are never made here; without this
        // the texture would be incomplete. The settings stay with the texture, so later bands skip
        // them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void Renderer::RefreshAtlas() {
    // A packing a step at a time that is not done is done whole now.
    if (atlasStep != AtlasStep::None) atlasStale = true;
    if (!atlasStale) return;
    if (!interfaceVertices.empty()) Flush();
    std::string error;
    if (!BuildAtlas(&error)) Log::Warning(error);
    // Same coordinates may now read other texels.
    drawn.valid = false;
    picture.valid = false;
}

Renderer::SpriteId Renderer::AddSprite(std::string_view name, const ImageData& image) {
    if (const SpriteId known = FindSprite(name); known != NoSprite) return known;
    const char* problem = nullptr;
    // Sizes must be known positive before the casts below, where a negative one would turn into a
    // huge unsigned number.
    if (image.width <= 0 || image.height <= 0) problem = "it has no pixels";
    else if (image.width > AtlasWidth) problem = "it is wider than the atlas";
    else if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        problem = "its pixels do not match its size";
    else if (image.border < 0 || image.border * 2 > std::min(image.width, image.height))
        problem = "its border is larger than half the image";
    if (problem) {
        Log::Warning("Sprite " + std::string(name) + " is not drawn: " + problem);
        return NoSprite;
    }
    // The id indexes both sprites and spriteImages, so the two must always grow together.
    const auto id = static_cast<SpriteId>(sprites.size());
    sprites.emplace_back();
    spriteImages.push_back(image);
    spriteNames.emplace(std::string(name), id);
    atlasStale = true;
    return id;
}

Renderer::SpriteId Renderer::FindSprite(std::string_view name) const {
    const auto it = spriteNames.find(name);
    return it == spriteNames.end() ? NoSprite : it->second;
}

}  // namespace railslide::platform::gl
