#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnPicture.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Renderable.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace ka {
namespace {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool DummyVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

// The point at (s, t) of a quad, s along its bottom edge and t up its left edge, each 0..1.
glm::vec2 Bilinear(const Quad& q, glm::vec2 st) {
    return q[0] + (q[1] - q[0]) * st.x + (q[3] - q[0]) * st.y + (q[2] - q[1] - q[3] + q[0]) * (st.x * st.y);
}

// x / 255 rounded down, exactly, for every x up to 255 * 255; shifts and adds run many lanes wide.
constexpr unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// Lays `from` (RGBA rows `fromStride` bytes apart) over `to` (`width` x `height` RGBA, rows
// packed) tinted by `tint`, with the very byte arithmetic of SDL's blended software triangles:
// modulate, premultiply, then add to what stays of the screen. (Premultiplying an opaque texel
// and keeping none of the screen under it, or all of it under a clear one, change nothing, so
// no pixel needs a branch.)
void BlendLikeTriangles(const std::uint8_t* from, int fromStride, std::uint8_t* to, int width, int height, SDL_Color tint) {
    const unsigned mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = from + static_cast<size_t>(y) * fromStride;
        std::uint8_t* d = to + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            const unsigned a = Div255(s[3] * ma), keep = 255 - a;
            d[0] = static_cast<std::uint8_t>(Div255(Div255(s[0] * mr) * a) + Div255(keep * d[0]));
            d[1] = static_cast<std::uint8_t>(Div255(Div255(s[1] * mg) * a) + Div255(keep * d[1]));
            d[2] = static_cast<std::uint8_t>(Div255(Div255(s[2] * mb) * a) + Div255(keep * d[2]));
            d[3] = static_cast<std::uint8_t>(a + Div255(keep * d[3]));
        }
    }
}

}  // namespace

Renderer::Renderer(Engine& engine, RendererOptions options)
    : Subsystem(FrameOrder::Render),
      _engine(engine),
      _width(options.width),
      _height(options.height),
      _headless(options.headless || DummyVideo()),
      _drawOnDemand(_headless && options.drawOnDemand) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    if (_headless) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    } else {
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) LogError(std::string("cannot open a window: ") + SDL_GetError());
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        LogError(std::string("cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    FollowWindowSize();
    MakeTargets();
    _text = std::make_unique<TextCache>(_renderer, _engine.Assets().Roots());
}

void Renderer::MakeTargets() {
    _post.reset();
    if (_sceneTarget) SDL_DestroyTexture(_sceneTarget);
    _sceneTarget = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _width, _height);
    SDL_SetTextureScaleMode(_sceneTarget, SDL_ScaleModeNearest);
    _post = std::make_unique<PostEffects>(*this);
    _frameRead = false;
}

void Renderer::FollowWindowSize() {
    if (!_window) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w <= 0 || h <= 0 || (w == _width && h == _height)) return;
    _width = w;
    _height = h;
    if (_sceneTarget) MakeTargets();
}

Renderer::~Renderer() {
    _liveness.reset();
    _post.reset();
    _text.reset();
    if (_renderer) {
        SDL_SetRenderTarget(_renderer, nullptr);  // SDL leaks a little when its current target goes
        SDL_DestroyRenderer(_renderer);          // frees every texture made on it
    }
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer::DrawerId Renderer::AddScreenDrawer(int order, ScreenDrawer drawer) {
    const DrawerId id = _nextDrawer++;
    _drawers.push_back({id, order, std::move(drawer)});
    std::stable_sort(_drawers.begin(), _drawers.end(), [](const Drawer& a, const Drawer& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveScreenDrawer(DrawerId id) {
    // Cleared rather than erased: a drawer may remove itself (or another) while the list is walked.
    for (Drawer& d : _drawers)
        if (d.id == id) d.draw = nullptr;
}

void Renderer::Render() {
    if (!_renderer) return;
    _frameRead = false;
    // Drawn on demand, a frame is drawn when it is read back, from the scene as it stands then.
    if (_drawOnDemand) {
        _framePending = true;
        return;
    }
    DrawFrame();
}

void Renderer::DrawFrame() {
    _framePending = false;
    _frameRead = false;  // the frame read back is this one from now on
    FollowWindowSize();
    SDL_SetRenderTarget(_renderer, _sceneTarget);
    _clips.clear();
    ApplyClip();
    Camera* camera = Camera::Main(_engine);
    const SDL_Color bg = ToSdl(camera ? camera->BackgroundColor : Color::Black());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(_renderer);
    if (camera) {
        DrawWorld(camera);
        if (camera->PostProcessing) _post->Apply(_sceneTarget);
        SDL_SetRenderTarget(_renderer, _sceneTarget);
        DrawPhysicsLines(*camera);
    }
    for (size_t i = 0; i < _drawers.size(); ++i)
        if (_drawers[i].draw) {
            auto draw = _drawers[i].draw;  // the drawer may change the list
            draw(*this);
        }
    std::erase_if(_drawers, [](const Drawer& d) { return !d.draw; });
    _clips.clear();
    ApplyClip();
    _text->Sweep();
    Present();
}

void Renderer::DrawWorld(const Camera* camera) {
    std::vector<DrawItem>& items = _drawList;  // kept between frames, so drawing allocates nothing
    items.clear();
    const auto* renderables = _engine.Find<ComponentRegistry<Renderable>>();
    if (!renderables) return;
    for (Renderable* r : renderables->All())
        if (r->Visible && r->IsActiveAndEnabled())
            items.push_back({SortingLayers::Order(r->SortingLayer), r->OrderInLayer, r->GetTransform().Position().z,
                             r->CreationIndex(), r});
    // Further back (larger z) first, as a camera looking into the screen sees it.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tie(a.layer, a.order, b.depth, a.creation) < std::tie(b.layer, b.order, a.depth, b.creation);
    });
    _drawingWorld = true;
    for (const DrawItem& item : items) item.renderable->Draw(*this, *camera);
    _drawingWorld = false;
}

void Renderer::DrawPhysicsLines(const Camera& camera) {
    if (!_worldOverlay) return;
    constexpr float HalfWidth = 1;  // screen pixels: thin however far the camera is zoomed out
    _worldOverlay(camera.DebugPhysics, [&](glm::vec2 worldA, glm::vec2 worldB, Color tint) {
        const glm::vec2 a = camera.WorldToScreenPoint({worldA, 0}), b = camera.WorldToScreenPoint({worldB, 0});
        const float length = glm::length(b - a);
        if (length < 1e-3f) return;
        const glm::vec2 side = glm::vec2(a.y - b.y, b.x - a.x) / length * HalfWidth;
        FillQuad({a - side, b - side, b + side, a + side}, tint);
    });
}

void Renderer::Present() {
    if (_headless) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    // The frame is the window's size, so it goes across texel for texel.
    SDL_SetTextureBlendMode(_sceneTarget, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _sceneTarget, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

const std::vector<std::uint8_t>& Renderer::FramePixels() const {
    if (_framePending) const_cast<Renderer*>(this)->DrawFrame();  // reading a frame is what draws it headless
    if (!_frameRead && _renderer) {
        _frame.assign(static_cast<size_t>(_width) * _height * 4, 0);
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, _sceneTarget);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _frame.data(), _width * 4);
        SDL_SetRenderTarget(_renderer, previous);
        _frameRead = true;
    }
    return _frame;
}

Color Renderer::PixelAt(int x, int y) const {
    const auto& frame = FramePixels();
    if (x < 0 || y < 0 || x >= _width || y >= _height || frame.empty()) return Color::Clear();
    const std::uint8_t* p = &frame[(static_cast<size_t>(_height - 1 - y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Renderer::CaptureFrame(const std::filesystem::path& path) const {
    const auto& frame = FramePixels();
    if (frame.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.data()), _width, _height,
                                                              32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) LogError("cannot save frame to " + path.string());
    SDL_FreeSurface(surface);
    return ok;
}

void Renderer::DrawGeometry(SDL_Texture* texture, const glm::vec2* positions, const glm::vec2* uvs,
                            const Color* colors, int vertexCount, const int* indices, int indexCount, BlendMode blend) {
    if (!_renderer || vertexCount <= 0) return;
    _vertices.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex& v = _vertices[static_cast<size_t>(i)];
        v.position = {positions[i].x, static_cast<float>(_height) - positions[i].y};
        v.color = ToSdl(colors[i]);
        v.tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
    }
    if (texture && vertexCount == 4 && uvs) {
        // SDL turns an axis-aligned textured quad into a plain copy and loses a quarter turn of
        // its texture on the way; a sliver off axis keeps it on the triangle path.
        const glm::vec2 edge = positions[1] - positions[0], uvEdge = uvs[1] - uvs[0];
        const bool vertical = std::abs(edge.x) < 1e-3f && std::abs(uvEdge.x) > 1e-6f;
        const bool horizontal = std::abs(edge.y) < 1e-3f && std::abs(uvEdge.y) > 1e-6f;
        if (vertical || horizontal) _vertices[0].position.x += 1.0f / 256;
    }
    ClipToScreen(indices, indexCount);
    if (_indices.empty()) return;
    const SDL_BlendMode mode = _drawingInto ? SDL_BLENDMODE_NONE : ToSdl(blend);
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void Renderer::ClipToScreen(const int* indices, int indexCount) {
    // SDL's software triangles work in 28.4 fixed point with 32-bit areas: a triangle much larger
    // than the screen overflows and draws nothing. Triangles off screen are dropped; those
    // reaching far past it are cut down to the screen's edges (with their texture coordinates and
    // colours), everything else goes as it is.
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    constexpr float Guard = 256, Margin = 4;
    _indices.clear();
    const int originalCount = static_cast<int>(_vertices.size());
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::any_of(tri, tri + 3, [&](int i) { return i < 0 || i >= originalCount; })) continue;
        float lox = 1e30f, loy = 1e30f, hix = -1e30f, hiy = -1e30f;
        for (int i : tri) {
            const SDL_FPoint p = _vertices[static_cast<size_t>(i)].position;
            lox = std::min(lox, p.x);
            loy = std::min(loy, p.y);
            hix = std::max(hix, p.x);
            hiy = std::max(hiy, p.y);
        }
        if (hix < 0 || hiy < 0 || lox > w || loy > h) continue;
        if (lox >= -Guard && loy >= -Guard && hix <= w + Guard && hiy <= h + Guard) {
            _indices.insert(_indices.end(), tri, tri + 3);
            continue;
        }
        _polygon.assign({_vertices[static_cast<size_t>(tri[0])], _vertices[static_cast<size_t>(tri[1])],
                         _vertices[static_cast<size_t>(tri[2])]});
        ClipPolygon(0, -Margin, false);
        ClipPolygon(0, w + Margin, true);
        ClipPolygon(1, -Margin, false);
        ClipPolygon(1, h + Margin, true);
        if (_polygon.size() < 3) continue;
        _polygon[0].position.x += 1.0f / 256;  // as above: an exact rectangle would go SDL's copy way
        const int base = static_cast<int>(_vertices.size());
        _vertices.insert(_vertices.end(), _polygon.begin(), _polygon.end());
        for (int i = 2; i < static_cast<int>(_polygon.size()); ++i) _indices.insert(_indices.end(), {base, base + i - 1, base + i});
    }
}

// Keeps the part of _polygon on the inner side of the line x (axis 0) or y (axis 1) = limit.
void Renderer::ClipPolygon(int axis, float limit, bool keepBelow) {
    auto coordinate = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? coordinate(v) <= limit : coordinate(v) >= limit; };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    auto lerpByte = [&](Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(lerp(a, b, t))); };
    _clipped.clear();
    for (size_t i = 0; i < _polygon.size(); ++i) {
        const SDL_Vertex& a = _polygon[i];
        const SDL_Vertex& b = _polygon[(i + 1) % _polygon.size()];
        if (inside(a)) _clipped.push_back(a);
        if (inside(a) == inside(b)) continue;
        const float t = (limit - coordinate(a)) / (coordinate(b) - coordinate(a));
        _clipped.push_back({{lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t)},
                            {lerpByte(a.color.r, b.color.r, t), lerpByte(a.color.g, b.color.g, t),
                             lerpByte(a.color.b, b.color.b, t), lerpByte(a.color.a, b.color.a, t)},
                            {lerp(a.tex_coord.x, b.tex_coord.x, t), lerp(a.tex_coord.y, b.tex_coord.y, t)}});
    }
    _polygon.swap(_clipped);
}

void Renderer::DrawQuad(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, BlendMode blend) {
    if (CopyRectangle(texture, corners, pixelRect, tint, blend)) return;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const float u0 = pixelRect.x / w, u1 = (pixelRect.x + pixelRect.width) / w;
    const float vBottom = 1 - pixelRect.y / h, vTop = 1 - (pixelRect.y + pixelRect.height) / h;
    const glm::vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const Color colors[4] = {tint, tint, tint, tint};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture.Handle(*this), corners.data(), uvs, colors, 4, indices, 6, blend);
}

bool Renderer::CopyRectangle(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, BlendMode blend) {
    // SDL's software triangles snap texture coordinates to whole texels at the corners and miss
    // the last row and column; its rectangle copy (turned and flipped if need be) samples every
    // texel. Any sprite under a rotation, scale and mirror is such a rectangle.
    SDL_Texture* handle = texture.Handle(*this);
    if (!handle) return false;
    // The copy takes whole texels only; part of a texel (a squeezed slice of a sliced image) goes
    // through the triangles.
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    if (!whole(pixelRect.x) || !whole(pixelRect.y) || !whole(pixelRect.width) || !whole(pixelRect.height)) return false;
    // Only the world's pictures, whose every texel matters (painted wounds); the interface's sliced
    // images keep the triangles they were laid out for.
    if (!_drawingWorld) return false;
    const glm::vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
    const float width = glm::length(across), height = glm::length(up);
    if (width < 1e-3f || height < 1e-3f) return true;
    const bool parallelogram = glm::length(corners[2] - (corners[1] + up)) < 0.01f;
    if (!parallelogram || std::abs(glm::dot(across, up)) > 1e-3f * width * height) return false;
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float radius = (width + height) * 0.5f;
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    if (centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > w || centre.y - radius > h) return true;
    constexpr float Largest = 4096;  // SDL turns the picture in memory at its drawn size
    if (width > Largest || height > Largest) {
        // Only the whole texels over the screen, found in the quad's own (s, t) frame.
        glm::vec2 lo(1), hi(0);
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(w, 0), glm::vec2(w, h), glm::vec2(0, h)}) {
            const glm::vec2 st(glm::dot(p - corners[0], across) / (width * width), glm::dot(p - corners[0], up) / (height * height));
            lo = glm::min(lo, st);
            hi = glm::max(hi, st);
        }
        const glm::vec2 texels = pixelRect.Size();
        lo = glm::clamp(glm::floor(lo * texels) / texels, 0.0f, 1.0f);
        hi = glm::clamp(glm::ceil(hi * texels) / texels, 0.0f, 1.0f);
        if (hi.x <= lo.x || hi.y <= lo.y) return true;
        if ((hi.x - lo.x) * width > Largest || (hi.y - lo.y) * height > Largest) return false;
        const Quad part{Bilinear(corners, lo), Bilinear(corners, {hi.x, lo.y}), Bilinear(corners, hi), Bilinear(corners, {lo.x, hi.y})};
        const Rect partPixels{pixelRect.x + lo.x * texels.x, pixelRect.y + lo.y * texels.y, (hi.x - lo.x) * texels.x,
                              (hi.y - lo.y) * texels.y};
        return CopyRectangle(texture, part, partPixels, tint, blend);
    }
    const SDL_Rect source{static_cast<int>(std::lround(pixelRect.x)),
                          texture.Height() - static_cast<int>(std::lround(pixelRect.y + pixelRect.height)),
                          static_cast<int>(std::lround(pixelRect.width)), static_cast<int>(std::lround(pixelRect.height))};
    SDL_FRect target{centre.x - width * 0.5f, h - centre.y - height * 0.5f, width, height};
    // A mirror is a flip top to bottom turned half way round; SDL turns clockwise on its y-down screen.
    const bool mirrored = across.x * up.y - across.y * up.x < 0;
    const double angle = -glm::degrees(std::atan2(across.y, across.x));
    const double quarters = angle / 90;
    if (std::abs(quarters - std::round(quarters)) < 1e-4) {
        // Square to the screen: placed on whole pixels, or SDL's rounding of a picture half a pixel
        // off loses a column of texels (a crate a pixel narrower than its neighbour).
        const bool turned = static_cast<long>(std::lround(quarters)) % 2 != 0;
        const glm::vec2 size = glm::round(glm::vec2(width, height));
        const glm::vec2 footprint = turned ? glm::vec2(size.y, size.x) : size;
        const glm::vec2 lowest = glm::round(glm::vec2(centre.x, h - centre.y) - footprint * 0.5f);
        const glm::vec2 middle = lowest + footprint * 0.5f;
        target = {middle.x - size.x * 0.5f, middle.y - size.y * 0.5f, size.x, size.y};
    }
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    SDL_SetTextureBlendMode(handle, ToSdl(blend));
    SDL_RenderCopyExF(_renderer, handle, &source, &target, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    return true;
}

void Renderer::DrawSprite(const Sprite& sprite, const Quad& corners, Color tint, BlendMode blend) {
    if (sprite.GetTexture()) DrawQuad(*sprite.GetTexture(), corners, sprite.PixelRect(), tint, blend);
}

void Renderer::FillQuad(const Quad& corners, Color color, BlendMode blend) {
    const Color colors[4] = {color, color, color, color};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, corners.data(), nullptr, colors, 4, indices, 6, blend);
}

void Renderer::FillRect(Rect rect, Color color) {
    FillQuad({rect.Min(), glm::vec2(rect.x + rect.width, rect.y), rect.Max(), glm::vec2(rect.x, rect.y + rect.height)}, color);
}

void Renderer::DrawRadial(const Texture& texture, const Quad& corners, Rect pixelRect, Color tint, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0) return;
    const float end = fill * 360.0f;
    // Swept clockwise from the top centre; the corners of the quad sit at 45, 135, 225 and 315.
    std::vector<float> angles{0};
    for (float cornerAngle : {45.0f, 135.0f, 225.0f, 315.0f})
        if (cornerAngle < end) angles.push_back(cornerAngle);
    angles.push_back(end);
    std::vector<glm::vec2> st{{0.5f, 0.5f}};
    for (float a : angles) {
        const glm::vec2 d(std::sin(glm::radians(a)), std::cos(glm::radians(a)));
        st.push_back(glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y))));
    }
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    std::vector<glm::vec2> positions, uvs;
    std::vector<Color> colors(st.size(), tint);
    std::vector<int> indices;
    for (size_t i = 0; i < st.size(); ++i) {
        positions.push_back(Bilinear(corners, st[i]));
        uvs.push_back({(pixelRect.x + st[i].x * pixelRect.width) / w, 1 - (pixelRect.y + st[i].y * pixelRect.height) / h});
        if (i >= 2) indices.insert(indices.end(), {0, static_cast<int>(i - 1), static_cast<int>(i)});
    }
    DrawGeometry(texture.Handle(*this), positions.data(), uvs.data(), colors.data(), static_cast<int>(positions.size()),
                 indices.data(), static_cast<int>(indices.size()), BlendMode::Alpha);
}

void Renderer::DrawText(std::string_view text, glm::vec2 position, float pixelSize, Color color, glm::vec2 alignment,
                        float wrapWidth) {
    if (!_text) return;
    const auto entry = _text->Get(text, static_cast<int>(std::lround(pixelSize)), static_cast<int>(std::lround(wrapWidth)));
    if (!entry.texture) return;
    const glm::vec2 size(entry.size);
    const glm::vec2 lo = glm::round(position - alignment * size);  // whole pixels keep glyphs crisp
    const glm::vec2 positions[4] = {lo, lo + glm::vec2(size.x, 0), lo + size, lo + glm::vec2(0, size.y)};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Color colors[4] = {color, color, color, color};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(entry.texture, positions, uvs, colors, 4, indices, 6, BlendMode::Alpha);
}

glm::vec2 Renderer::MeasureText(std::string_view text, float pixelSize, float wrapWidth) {
    if (!_text) return {0, 0};
    return glm::vec2(
        _text->Get(text, static_cast<int>(std::lround(pixelSize)), static_cast<int>(std::lround(wrapWidth))).size);
}

bool Renderer::DrawInto(DrawnPicture& picture, glm::ivec2 size, const std::function<void()>& draw) {
    if (!_renderer || size.x <= 0 || size.y <= 0) return false;
    if (!picture.MadeBy(*this) || picture._size != size) {
        picture.Release();
        picture._texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        if (!picture._texture) return false;
        SDL_SetTextureScaleMode(picture._texture, SDL_ScaleModeNearest);
        picture._size = size;
        picture._owner = _liveness;
    }
    // The picture stands in for the screen: its size is what y is flipped and triangles are cut by.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    const glm::ivec2 screen{_width, _height};
    std::vector<Rect> clips;
    clips.swap(_clips);
    _width = size.x;
    _height = size.y;
    SDL_SetRenderTarget(_renderer, picture._texture);
    ApplyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    _drawingInto = true;
    draw();
    _drawingInto = false;
    picture._pixels.clear();
    if (_software) {
        picture._pixels.resize(static_cast<size_t>(size.x) * size.y * 4);
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture._pixels.data(), size.x * 4);
    }
    _width = screen.x;
    _height = screen.y;
    SDL_SetRenderTarget(_renderer, previous);
    _clips.swap(clips);
    ApplyClip();
    return true;
}

void Renderer::DrawPicture(const DrawnPicture& picture, glm::ivec2 lowerLeft, Color tint) {
    if (!picture.MadeBy(*this)) return;
    const SDL_Rect placed{lowerLeft.x, _height - lowerLeft.y - picture._size.y, picture._size.x, picture._size.y};
    const SDL_Color c = ToSdl(tint);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    if (!_software || !target || picture._pixels.empty()) {
        SDL_SetTextureColorMod(picture._texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(picture._texture, c.a);
        SDL_SetTextureBlendMode(picture._texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(_renderer, picture._texture, nullptr, &placed);
        return;
    }
    // SDL's software renderer blends a rectangle copy with other rounding than its triangles, so
    // the picture is blended here the triangles' way, over the part of the screen it covers.
    SDL_Rect area;
    const SDL_Rect screen{0, 0, _width, _height};
    if (!SDL_IntersectRect(&placed, &screen, &area)) return;
    if (!_clips.empty()) {
        const SDL_Rect clip = ClipRectangle();
        if (!SDL_IntersectRect(&area, &clip, &area)) return;
    }
    _blendBuffer.resize(static_cast<size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, _blendBuffer.data(), area.w * 4) != 0) return;
    BlendLikeTriangles(picture._pixels.data() + (static_cast<size_t>(area.y - placed.y) * placed.w + (area.x - placed.x)) * 4,
                       placed.w * 4, _blendBuffer.data(), area.w, area.h, c);
    SDL_UpdateTexture(target, &area, _blendBuffer.data(), area.w * 4);
}

void Renderer::PushClip(Rect rect) {
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        const glm::vec2 lo = glm::max(rect.Min(), outer.Min()), hi = glm::max(lo, glm::min(rect.Max(), outer.Max()));
        rect = Rect::FromMinMax(lo, hi);
    }
    _clips.push_back(rect);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!_renderer) return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect sdl = ClipRectangle();
    SDL_RenderSetClipRect(_renderer, &sdl);
}

SDL_Rect Renderer::ClipRectangle() const {
    const Rect& r = _clips.back();
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    // An empty SDL clip rectangle means "no clipping"; a one-pixel one off screen hides everything.
    return x1 > x0 && y1 > y0 ? SDL_Rect{x0, _height - y1, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
}

}  // namespace ka
