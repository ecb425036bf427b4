/*
 * Converts between screen pixels and world units, and picks the camera an engine draws with.
 * Cameras enter a per-engine registry in Awake and leave it in OnDestroy, and Main searches that
 * registry. The conversions all rest on ScreenSize and PixelsPerUnit, with the camera's position
 * at the middle of the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Renderer.h"

namespace ka {
namespace {

// Turns counter-clockwise for positive degrees, with y up.
glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void Camera::Awake() { Context().Ensure<ComponentRegistry<Camera>>().Add(*this); }
void Camera::OnDestroy() { Context().Ensure<ComponentRegistry<Camera>>().Remove(*this); }

void Camera::Declare(Fields<Camera>& f) {
    f.Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .Field("PostProcessing", &Camera::PostProcessing)
        .Field("DebugPhysics", &Camera::DebugPhysics);
}

Camera* Camera::Main(const Engine& engine) {
    const auto* cameras = engine.Find<ComponentRegistry<Camera>>();
    if (!cameras) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : cameras->All()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->Object().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

glm::vec2 Camera::ScreenSize() const {
    if (const Renderer* renderer = Object().InScene() ? Context().Find<Renderer>() : nullptr) return glm::vec2(renderer->Size());
    return {1280, 720};
}

// With a height of 720 and a size of 5 this is 72; the lower bound keeps a zero or negative size
// from dividing by zero.
float Camera::PixelsPerUnit() const { return ScreenSize().y / (2 * std::max(OrthographicSize, 1e-4f)); }

float Camera::WholeTexelSize(float size, float texelsPerUnit) const {
    const float height = ScreenSize().y;
    // For height 720, size 5 and 32 texels per unit, a texel covers 2.25 pixels, which rounds to 2
    // and gives a size of 5.625. A texel never gets less than one pixel.
    const float pixelsPerTexel = std::max(1.0f, std::round(height / (2 * std::max(size, 1e-4f) * texelsPerUnit)));
    return height / (2 * pixelsPerTexel * texelsPerUnit);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screen) const {
    const Transform& t = GetTransform();
    const glm::vec2 offset = Rotate((screen - ScreenSize() * 0.5f) / PixelsPerUnit(), t.Angle());
    return {t.Position2D() + offset, 0};
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform& t = GetTransform();
    // The inverse of ScreenToWorldPoint: the same steps backwards, with the opposite angle.
    const glm::vec2 offset = Rotate(glm::vec2(world) - t.Position2D(), -t.Angle());
    return offset * PixelsPerUnit() + ScreenSize() * 0.5f;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const { return {ScreenToWorldPoint(screen), {0, 0, 1}}; }

Rect Camera::VisibleWorldBounds() const {
    const glm::vec2 size = ScreenSize();
    // Starts inside out, so the first corner sets both ends. For a turned camera the result is the
    // upright box around the view, larger than what is seen.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(size.x, 0), size, glm::vec2(0, size.y)}) {
        const glm::vec2 p(ScreenToWorldPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace ka
