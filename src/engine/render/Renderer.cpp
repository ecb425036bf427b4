// The frame: the world sorted and drawn through the main camera, its post-processing, the physics
// outlines, then the screen drawers.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Renderable.h"
#include "engine/render/SdlValues.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TextCache.h"

namespace ka {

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
    const SortingLayers& sorting = _engine.Ensure<SortingLayers>();
    for (Renderable* r : renderables->All())
        if (r->Visible && r->IsActiveAndEnabled())
            items.push_back({sorting.Order(r->SortingLayer), r->OrderInLayer, r->GetTransform().Position().z,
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

}  // namespace ka
