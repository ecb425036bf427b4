#pragma once
// The renderer: one window (or, headless, an off-screen picture) and the frame drawn into it.
//
// Screen coordinates are pixels with the origin at the LOWER-LEFT corner and y up, like the world.
// The screen is the window's drawable area, pixel for pixel: when the window changes size (or a
// phone turns) the next frame is drawn at the new size, with no bars. Headless, the screen is the
// size given at the start. Camera::ScreenToWorldPoint / WorldToScreenPoint convert both ways.
//
// Each frame (the Render hook of the engine): clear to the main camera's background, draw every
// visible world renderer (SpriteRenderer, LineRenderer, ParticleSystem, TextLabel) through the
// main camera, sorted by sorting layer, order in layer, depth (higher z further back, drawn
// first), then creation order; apply the camera's post-processing when it is on; draw the world
// overlay's thin lines (the physics outlines when Camera::DebugPhysics or the physics world asks
// for them; SetWorldOverlay); then call the
// screen drawers in ascending order (interface layers), which draw over the world with the calls
// below; then present (or, headless, keep the picture for CaptureFrame / PixelAt).
//
// Screen drawing, for screen drawers (immediate; each call draws over the previous one):
//   DrawQuad(texture, corners, pixelRect, tint, blend)  a textured quad under any 2D transform:
//        corners lower-left, lower-right, upper-right, upper-left in screen pixels; pixelRect is
//        the area of the texture (pixels from its lower-left corner); tint multiplies, alpha too.
//   DrawSprite(sprite, corners, tint, blend)             the same over a sprite's rectangle.
//   FillRect(rect, color) / FillQuad(corners, color)     plain colour.
//   DrawRadial(texture, corners, pixelRect, tint, fill)  only the part swept clockwise from the
//        top centre through fill*360 degrees (fill 0..1; 1 is the whole quad).
//   DrawText(text, position, pixelSize, color, alignment, wrapWidth)  DejaVu Sans; alignment is
//        the point of the text box put at position: (0,0) lower-left, (0.5,0.5) centre, (1,1)
//        upper-right. wrapWidth > 0 breaks lines at that width. MeasureText gives the box size.
//   PushClip(rect) / PopClip()                           nested clip rectangles (intersected).
//   DrawInto(picture, size, fn) / DrawPicture(picture, lowerLeft, tint)  draw once, lay on often.
//
// Typical interface hookup:
//   auto id = Context().Get<Renderer>().AddScreenDrawer(100, [](Renderer& r) { r.FillRect({0,0,50,50}, c); });
//   ... Context().Get<Renderer>().RemoveScreenDrawer(id);
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Subsystem.h"
#include "engine/render/BlendMode.h"
#include "engine/render/PolygonClip.h"
#include "engine/render/Quad.h"
#include "engine/render/Rect.h"

namespace ka {

class Engine;
class Texture;
class Sprite;
class Camera;
class Renderable;
class TextCache;
class PostEffects;
class DrawnPicture;

struct RendererOptions {
    int width = 1280;
    int height = 720;
    // No window: draws into an off-screen picture with SDL's software renderer, so that results
    // are the same pixels on every machine. Also chosen when SDL_VIDEODRIVER is "dummy".
    bool headless = false;
    std::string title{};  // the window's: the game names itself through RuntimeOptions
    // Headless runs that only now and then look at a frame (scenarios, game tests) draw it when it
    // is read back instead of every frame.
    bool drawOnDemand = false;
};

class Renderer : public Subsystem {
public:
    using ScreenDrawer = std::function<void(Renderer&)>;
    using DrawerId = std::uint64_t;

    // A service of the engine: engine.Emplace<Renderer>(options).
    explicit Renderer(Engine& engine, RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    glm::ivec2 Size() const { return {_width, _height}; }
    bool Headless() const { return _headless; }
    SDL_Renderer* Native() const { return _renderer; }
    // Lives as long as this renderer's SDL renderer: a texture keeps a weak copy, so it knows
    // when its copy on the card went with the renderer.
    const std::shared_ptr<const char>& Liveness() const { return _liveness; }

    // Interface layers, drawn over the world in ascending order (equal orders: first added first).
    DrawerId AddScreenDrawer(int order, ScreenDrawer drawer);
    void RemoveScreenDrawer(DrawerId id);
    // Thin world-space lines over the world, after post-processing and before the interface: the
    // physics outlines, which the composition root hands in (PhysicsWorld::DrawOutlines). `asked`
    // is the main camera's DebugPhysics; `line` draws one segment.
    using WorldLine = std::function<void(glm::vec2 a, glm::vec2 b, Color tint)>;
    using WorldOverlay = std::function<void(bool asked, const WorldLine& line)>;
    void SetWorldOverlay(WorldOverlay overlay) { _worldOverlay = std::move(overlay); }

    void DrawQuad(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint,
                  BlendMode blend = BlendMode::Alpha);
    void DrawSprite(const Sprite& sprite, const Quad& corners, Color tint, BlendMode blend = BlendMode::Alpha);
    void FillRect(Rect rect, Color color);
    void FillQuad(const Quad& corners, Color color, BlendMode blend = BlendMode::Alpha);
    void DrawRadial(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, float fill);
    void DrawText(std::string_view text, glm::vec2 position, float pixelSize, Color color,
                  glm::vec2 alignment = {0, 0}, float wrapWidth = 0);
    glm::vec2 MeasureText(std::string_view text, float pixelSize, float wrapWidth = 0);
    void PushClip(Rect rect);
    void PopClip();

    // Pieces of the interface that stay the same between frames (sliced panels) are drawn once
    // into a picture of their own and copied from it; switched off, they are drawn piece by piece
    // every frame (to compare the two).
    bool KeepInterfacePictures = true;
    // Runs `draw` with its screen calls going into `picture` instead: made `size` pixels large
    // (again when it was another size or made on another renderer), cleared to transparent and
    // unclipped. The calls' coordinates are the picture's pixels from its lower-left corner, and
    // they write their texels as they are, without blending. Then drawing goes back where it was.
    // False (nothing drawn) when the picture cannot be made.
    bool DrawInto(DrawnPicture& picture, glm::ivec2 size, const std::function<void()>& draw);
    // Lays the picture over the screen with its lower-left corner on the whole pixel `lowerLeft`,
    // tinted: the same pixels as its drawing calls blended there directly with that tint.
    void DrawPicture(const DrawnPicture& picture, glm::ivec2 lowerLeft, Color tint);

    // Draws the frame now (the engine's Render hook does this every frame).
    void Render() override;
    // Draws the current scene now (Render does it every frame in a window; headless, reading the
    // frame back does it).
    void DrawFrame();

    // The last drawn frame. Pixel rows count from the bottom, like screen coordinates.
    Color PixelAt(int x, int y) const;
    // Every pixel of the last frame as RGBA bytes, top row first.
    const std::vector<std::uint8_t>& FramePixels() const;
    bool CaptureFrame(const std::filesystem::path& path) const;

    // Textured triangles in screen pixels (y up); uv in 0..1 of the texture with v down as SDL
    // has it. The world renderers build on this.
    void DrawGeometry(SDL_Texture* texture, const glm::vec2* positions, const glm::vec2* uvs,
                      const Color* colors, int vertexCount, const int* indices, int indexCount,
                      BlendMode blend);

private:
    struct Drawer {
        DrawerId id;
        int order;
        ScreenDrawer draw;
    };

    // Makes the frame's targets for the current size.
    void MakeTargets();
    // A window's drawable area that changed size becomes the screen.
    void FollowWindowSize();
    void DrawWorld(const Camera* camera);
    void DrawPhysicsLines(const Camera& camera);  // through the world overlay
    WorldOverlay _worldOverlay;
    bool CopyRectangle(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, BlendMode blend);
    void Present();
    void ApplyClip();
    SDL_Rect ClipRectangle() const;  // the innermost clip in SDL's pixels; needs one
    void ClipToScreen(const int* indices, int indexCount);  // _vertices -> _indices (may add vertices)

    Engine& _engine;
    int _width;
    int _height;
    bool _headless;
    std::shared_ptr<const char> _liveness = std::make_shared<const char>(0);
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // headless target
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _sceneTarget = nullptr;
    std::unique_ptr<TextCache> _text;
    std::unique_ptr<PostEffects> _post;
    std::vector<Drawer> _drawers;
    DrawerId _nextDrawer = 1;
    std::vector<Rect> _clips;
    mutable std::vector<std::uint8_t> _frame;
    mutable bool _frameRead = false;
    bool _framePending = false;  // drawn on demand: a frame was asked for but not drawn yet
    bool _drawOnDemand;
    bool _drawingWorld = false;
    bool _drawingInto = false;
    bool _software = false;  // SDL's software renderer (always when headless)
    std::vector<std::uint8_t> _blendBuffer;  // reused by DrawPicture
    struct DrawItem {
        int layer;
        int order;
        float depth;
        std::uint64_t creation;
        Renderable* renderable;
    };
    std::vector<DrawItem> _drawList;
    // Reused between draws.
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    PolygonClipper _clipper;
};

}  // namespace ka
