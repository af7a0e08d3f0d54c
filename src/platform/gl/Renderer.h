#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gl/Font.h"
#include "platform/gl/ShaderPrograms.h"
#include "platform/gl/TextAnchor.h"
#include "platform/render/ImageData.h"
#include "platform/render/MeshData.h"
#include "platform/ui/Rect.h"

namespace railslide::platform::gl {

struct FrameStats {
    int meshDraws = 0;
    int transparentDraws = 0;
    int interfaceQuads = 0;
    // The world was the last frame's: its kept picture was shown again, no mesh drawn.
    bool worldKept = false;
    // Pixels of the screen the interface was drawn again in: all of them, or, where the world
    // was kept, only those around what changed.
    long interfacePixels = 0;
    // Shown from the kept picture of the last whole frame, mended where the interface changed.
    bool pictureShown = false;
    // Where the picture was shown: the drawable's pixels, as x, y (from its lower left),
    // width, height, that this frame changed; all of them unless the drawable keeps its
    // contents (SetDrawableKeeps) and held the last picture shown.
    glm::ivec4 shownRegion{0};
};

// Draws a frame with OpenGL ES 3.0 (shaders in the "300 es" dialect, which WebGL 2 shares).
// Calls only queue work; Flush() draws it: lit meshes, then the see-through ones from far to
// near, then the interface on top, in the order it was queued. It knows nothing of windows:
// the host makes a context current, says how big the drawable is and shows the frame.
//
// The renderer owns no art. The program adds the meshes and interface sprites it draws by
// name; a name that was never added draws nothing.
//
// The world is left-handed, as the game's scene is: +x right, +y up, +z away from a camera
// that is not turned; a turn (0, a, 0) with positive a takes +z toward +x. ViewMatrix and
// ProjectionMatrix build matching camera matrices.
class Renderer {
public:
    using MeshId = int;
    using SpriteId = int;
    static constexpr MeshId NoMesh = -1;
    static constexpr SpriteId NoSprite = -1;

    // Needs a current OpenGL ES 3.0 (or WebGL 2) context. `fontPath` names the interface font.
    static std::unique_ptr<Renderer> Create(const std::string& fontPath, std::string* error);
    // The same in pieces, for a page that must answer while it starts: Start reads the font;
    // StartNextProgram hands the next program to the driver without waiting for its answer
    // (false once none is left); ProgramsLinked says
    // whether the driver is done, where it can say (`driverTellsDone`: it offers
    // KHR_parallel_shader_compile); Finish reads the driver's results. Meshes and sprites may
    // be added in between, while the driver compiles; nothing may be drawn before Finish.
    static std::unique_ptr<Renderer> Start(const std::string& fontPath, bool driverTellsDone, std::string* error);
    bool StartNextProgram();
    bool ProgramsLinked() const;
    bool Finish(std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Camera matrices for a camera at `position` turned by Euler angles in degrees (applied
    // z, then x, then y); positive x pitches it down.
    static glm::mat4 ViewMatrix(glm::vec3 position, glm::vec3 eulerDegrees);
    static glm::mat4 ProjectionMatrix(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

    // Uploads a mesh once under a name; a name already uploaded keeps its mesh.
    MeshId AddMesh(std::string_view name, const MeshData& mesh);
    MeshId FindMesh(std::string_view name) const;
    // Adds an interface image to the atlas under a name; a name already added keeps its
    // image. The atlas is packed again before the next sprite or text is drawn. Refuses, with
    // a log line and NoSprite, an image that is empty, wider than the atlas or whose pixels do
    // not match its size.
    SpriteId AddSprite(std::string_view name, const ImageData& image);
    SpriteId FindSprite(std::string_view name) const;
    // Packs the atlas now when sprites were added since it was last packed, instead of when the
    // next sprite or text is drawn: a start in pieces gives it a piece of its own.
    void PackAtlas() { RefreshAtlas(); }
    // The same a step at a time: the packing, then the upload a band of rows a step. False
    // while steps are left; a sprite or text drawn before then has it done whole.
    bool PackAtlasStep();

    glm::ivec2 ScreenSize() const { return screenSize; }
    // "renderer, version, N samples", and ", world at S of the screen" once the world has a
    // buffer of its own, for logs and bug reports.
    std::string DriverDescription() const;

    // The world (the meshes) is drawn into a buffer of the renderer's own with `samples`
    // multisampling, at `scale` of the drawable's size (0 chooses by the drawable: full size on
    // small screens, less on large ones), then stretched over the drawable; the interface is
    // drawn at the drawable's own size over it. The drawable itself then needs no
    // multisampling. Until this is called the world is drawn straight into the drawable. It
    // may be called again, each frame if need be: the buffer is made again only when its
    // size or its samples change.
    void SetWorldBuffer(int samples, float scale);
    // The share of the drawable's size the world is drawn at for a scale of 0.
    static float WorldScaleFor(glm::ivec2 drawableSize);
    // `drawableSize` is the size of the surface drawn to, in pixels.
    void BeginFrame(glm::ivec2 drawableSize, glm::vec4 clearColour);
    // `lightDirection` is the way the sunlight travels.
    void SetCamera(const glm::mat4& view, const glm::mat4& projection, glm::vec3 lightDirection);
    // `colour` tints the mesh's own vertex colours; alpha below 1 draws it see-through, and
    // 0 skips it. `emission` is added unlit.
    void DrawMesh(MeshId mesh, const glm::mat4& model, glm::vec4 colour, glm::vec3 emission = glm::vec3(0.0f));
    void DrawMesh(std::string_view mesh, const glm::mat4& model, glm::vec4 colour,
                  glm::vec3 emission = glm::vec3(0.0f));

    // A sprite stretched over `rect`. Sprites with a nine-slice border keep corners of
    // `slicePixels` (the sprite's own border when negative, no slicing when 0).
    void DrawSprite(const Rect& rect, SpriteId sprite, glm::vec4 colour, float slicePixels = -1.0f);
    void DrawSprite(const Rect& rect, std::string_view sprite, glm::vec4 colour, float slicePixels = -1.0f);
    void DrawRect(const Rect& rect, glm::vec4 colour);
    void DrawText(std::string_view utf8, glm::vec2 position, float pixelHeight, glm::vec4 colour,
                  TextAnchor anchor = TextAnchor::MiddleCenter);
    glm::vec2 MeasureText(std::string_view utf8, float pixelHeight) const;

    // Draws what is queued into the back buffer (clearing it first, once per frame).
    void Flush();
    // Flush and close the frame's statistics; the host then shows the frame.
    void EndFrame();
    // What is queued since BeginFrame is exactly what the last EndFrame drew, at the same
    // size, camera and light, and nothing was drawn in between: the picture on screen is this
    // frame already, so the host may skip drawing and showing it.
    bool FrameUnchanged() const;
    // Drops what is queued instead of drawing it; the screen keeps the last frame.
    void DiscardFrame();
    // The host shows a frame by copying the region that changed from the drawable to the
    // screen, without a swap, so the drawable keeps what was drawn in it: a frame over the
    // kept picture then changes the drawable only where the interface changed, instead of
    // copying the whole picture there. Off by default (a swap leaves the drawable unknown).
    void SetDrawableKeeps(bool keeps);
    bool DrawableKeeps() const { return drawable.keeps; }
    // The drawable lost what it held (the window was exposed or resized): the next picture is
    // shown whole.
    void ForgetDrawable() { drawable.holdsPicture = false; }
    // GL draw calls issued since the renderer was made, for measuring what a still screen costs.
    long DrawCalls() const { return drawCalls; }

    // The back buffer as RGBA8, rows from the top; flushes first. The buffer is reused.
    const std::vector<std::uint8_t>& ReadPixels();
    bool SaveScreenshotPng(const std::string& path, std::string* error = nullptr);

    const FrameStats& LastFrameStats() const { return lastStats; }

private:
    struct GpuMesh;
    struct Sprite;
    struct MeshDraw;
    struct InterfaceVertex;
    struct Instance;
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameMap = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

    Renderer();
    // What needs no program: the white block, the interface's vertex layout.
    void SetUp();
    // Packs the white block, the glyphs and every added sprite into one texture.
    bool BuildAtlas(std::string* error);
    // The packing in its steps: the places and the sprites' coordinates; the images' texels
    // copied into atlasTexels some at a time (true once all are); the upload of rows
    // [from, to) of them.
    bool PlaceAtlas(std::string* error);
    bool CopyAtlasImages();
    void UploadAtlasRows(int from, int to);
    void ListAtlasImages();
    glm::ivec2 AtlasImageSize(SpriteId owner) const;
    // Packs the atlas again when sprites were added since, drawing what is queued first: its
    // texture coordinates belong to the old atlas.
    void RefreshAtlas();
    void PushQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                  std::array<std::uint8_t, 4> colour, float mode);
    void DrawMeshes();
    // Points the bound mesh's instance attributes at the instances from `first` on.
    void PointInstances(std::size_t first);
    // The world buffer's size for this frame's drawable.
    glm::ivec2 WorldSize() const;
    // The world queued is the one the world buffer holds.
    bool WorldKept() const;
    // Makes the world buffer as large as this frame needs and clears it.
    void BeginWorld();
    // Shows the world buffer on the drawable; `kept`: the same picture as the last time.
    void ShowWorld(bool kept = false);
    void DeleteWorldBuffer();
    bool MakeResolvedBuffer();
    // A framebuffer with one colour renderbuffer of the world's format, of `size` (the world's
    // when none); false when the driver will not complete it.
    bool MakeColourBuffer(unsigned& framebuffer, unsigned& colour, glm::ivec2 size = glm::ivec2(0));
    // The framebuffer that holds the kept world's picture with one sample a pixel.
    unsigned KeptWorldSource();
    // A frame whose world is kept and whose interface moved only here and there: the last
    // frame's whole picture is mended where the interface changed and shown. False when it
    // cannot be, and the frame is drawn as any other.
    bool ShowKeptFrame();
    // The screen's pixels, as x, y, width, height, that the interface queued covers differently
    // from the kept frame's.
    glm::ivec4 ChangedInterfaceRegion() const;
    void DeleteFramePicture();
    void DrawInterface();

    std::unique_ptr<Font> font;

    unsigned meshProgram = 0;
    unsigned interfaceProgram = 0;
    PendingProgram pendingMesh;
    PendingProgram pendingInterface;
    bool driverTellsDone = false;
    struct MeshUniforms {
        int viewProjection, lightDirection, cameraPosition;
    } meshUniforms{};
    int interfaceScreenSize = -1;
    int interfaceAtlas = -1;

    std::vector<GpuMesh> meshes;
    NameMap meshNames;
    // Indexed by SpriteId; the images stay so that the atlas can be packed again.
    std::vector<Sprite> sprites;
    std::vector<ImageData> spriteImages;
    NameMap spriteNames;
    SpriteId whiteSprite = NoSprite;
    bool atlasStale = false;
    // A packing made a step at a time: its images (by sprite, NoSprite for the glyphs), their
    // places, its texels, the bytes of them cleared, the images copied and the rows uploaded
    // so far.
    enum class AtlasStep { None, Copying, Uploading };
    AtlasStep atlasStep = AtlasStep::None;
    std::vector<SpriteId> atlasOwners;
    std::vector<glm::ivec2> atlasPlaces;
    std::unique_ptr<std::uint8_t[]> atlasTexels;
    std::size_t atlasBytes = 0;
    std::size_t atlasBytesCleared = 0;
    std::size_t atlasImagesCopied = 0;
    int atlasRowsUploaded = 0;
    unsigned atlasTexture = 0;
    glm::vec2 atlasSize{1.0f};
    glm::vec2 fontAtlasOrigin{0.0f};

    unsigned interfaceVao = 0;
    unsigned interfaceVbo = 0;
    std::size_t interfaceVboBytes = 0;

    std::vector<MeshDraw> draws;
    std::vector<std::uint32_t> drawOrder;
    std::vector<InterfaceVertex> interfaceVertices;
    std::vector<Instance> instances;
    unsigned instanceVbo = 0;
    std::size_t instanceVboBytes = 0;
    std::vector<Font::Quad> glyphQuads;
    std::vector<std::uint8_t> pixels;

    glm::ivec2 screenSize{0};
    struct WorldBuffer {
        bool used = false;
        int samples = 0;
        float scale = 0.0f;
        glm::ivec2 size{0};
        int madeSamples = -1;
        unsigned colourFormat = 0;
        // Resolving straight into the drawable was tried and refused by the driver.
        bool directRefused = false;
        // Whether the next show checks that resolving straight into the drawable worked.
        bool checkDirect = false;
        // Drawn into, multisampled; and, unless it is resolved straight into the drawable, its
        // resolved copy.
        unsigned framebuffer = 0, colour = 0, depth = 0;
        unsigned resolvedFramebuffer = 0, resolvedColour = 0;
        // Where the world resolved straight into the drawable, its picture resolved once more
        // for the frames that keep it.
        unsigned keptFramebuffer = 0, keptColour = 0;
        bool keptCopied = false;
    } world;
    glm::vec4 clearColour{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    bool cleared = false;
    // The last frame EndFrame drew, as it was queued.
    struct DrawnFrame {
        bool valid = false;
        glm::ivec2 screenSize{0};
        glm::vec4 clearColour{0.0f};
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 lightDirection{0.0f};
        std::vector<MeshDraw> draws;
        std::vector<InterfaceVertex> interfaceVertices;
    } drawn;
    // The world as its buffer holds it, when one whole frame's world was drawn there in one
    // go: a frame that queues the same world shows that picture again and draws only the
    // interface over it.
    struct KeptWorld {
        bool valid = false;
        glm::ivec2 size{0};
        glm::vec4 clearColour{0.0f};
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 lightDirection{0.0f};
        std::vector<MeshDraw> draws;
    } kept;
    // The last whole frame (the kept world with the interface over it) at the drawable's size,
    // with the interface it was drawn with: a frame that keeps the world draws again only the
    // part of it where the interface changed. A drawable that keeps its contents holds the
    // picture itself, and this no buffer of its own.
    struct FramePicture {
        bool valid = false;
        glm::ivec2 size{0};
        unsigned format = 0;
        unsigned framebuffer = 0, colour = 0;
        std::vector<InterfaceVertex> interfaceVertices;
    } picture;
    struct Drawable {
        bool keeps = false;
        // The drawable holds the picture as it was last shown, pixel for pixel.
        bool holdsPicture = false;
    } drawable;
    // EndFrame's flush: the frame's world is all queued.
    bool ending = false;
    long drawCalls = 0;
    FrameStats stats;
    FrameStats lastStats;
};

}  // namespace railslide::platform::gl
