#include <algorithm>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/gl/RendererParts.h"

// The interface atlas: the white block, the font's glyphs and every sprite added, packed in
// rows into one texture, packed again when sprites are added.

namespace railslide::platform::gl {

bool Renderer::BuildAtlas(std::string* error) {
    atlasStale = false;
    // The glyphs' place; their texels are written straight from the font's bitmap below.
    ImageData glyphs;
    glyphs.width = font->BitmapWidth();
    glyphs.height = font->BitmapHeight();

    // The white block, the glyphs, then the sprites in the order they were added; `owner` is
    // each one's sprite, none for the glyphs.
    std::vector<const ImageData*> images;
    std::vector<SpriteId> owner;
    images.reserve(spriteImages.size() + 1);
    owner.reserve(spriteImages.size() + 1);
    images.push_back(&spriteImages[static_cast<std::size_t>(whiteSprite)]);
    owner.push_back(whiteSprite);
    images.push_back(&glyphs);
    owner.push_back(NoSprite);
    for (std::size_t id = 0; id < spriteImages.size(); ++id) {
        if (static_cast<SpriteId>(id) == whiteSprite) continue;
        images.push_back(&spriteImages[id]);
        owner.push_back(static_cast<SpriteId>(id));
    }

    std::vector<std::size_t> order(images.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a]->height > images[b]->height; });
    std::vector<glm::ivec2> at(images.size(), glm::ivec2(0));
    int x = 0, y = 0, rowHeight = 0;
    for (std::size_t i : order) {
        const ImageData& image = *images[i];
        if (x + image.width > AtlasWidth) {
            x = 0;
            y += rowHeight + AtlasGap;
            rowHeight = 0;
        }
        at[i] = {x, y};
        x += image.width + AtlasGap;
        rowHeight = std::max(rowHeight, image.height);
    }
    const int height = y + rowHeight;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest > 0 && height > largest) {
        if (error) *error = "The interface images need an atlas " + std::to_string(height) + " texels high; the driver allows " +
                            std::to_string(largest);
        return false;
    }
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(height) * 4, 0);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const ImageData& image = *images[i];
        for (int row = 0; row < image.height; ++row) {
            auto* to = &texels[(static_cast<std::size_t>(at[i].y + row) * AtlasWidth + static_cast<std::size_t>(at[i].x)) * 4];
            if (owner[i] == NoSprite) {
                // The glyphs are white texels whose alpha is the distance field.
                const std::uint8_t* from = &font->Bitmap()[static_cast<std::size_t>(row * image.width)];
                for (int column = 0; column < image.width; ++column, to += 4) {
                    to[0] = to[1] = to[2] = 255;
                    to[3] = from[column];
                }
                continue;
            }
            const auto* from = &image.rgba[static_cast<std::size_t>(row * image.width) * 4];
            std::copy_n(from, image.width * 4, to);
        }
    }
    atlasSize = {static_cast<float>(AtlasWidth), static_cast<float>(height)};
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (owner[i] == NoSprite) {
            fontAtlasOrigin = glm::vec2(at[i]);
            continue;
        }
        const ImageData& image = *images[i];
        Sprite& sprite = sprites[static_cast<std::size_t>(owner[i])];
        // The white block is sampled at its middle only, so filtering never reaches its edge.
        const glm::vec2 inset = owner[i] == whiteSprite ? glm::vec2(1.5f) : glm::vec2(0.0f);
        sprite.uvTopLeft = (glm::vec2(at[i]) + inset) / atlasSize;
        sprite.uvBottomRight = (glm::vec2(at[i] + glm::ivec2(image.width, image.height)) - inset) / atlasSize;
        sprite.border = image.border;
    }

    if (!atlasTexture) glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void Renderer::RefreshAtlas() {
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
