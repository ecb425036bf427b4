/*
 * Works out a canvas's scale and rectangle and maps points between its world and the screen. For a
 * screen canvas, Rect also moves and scales the canvas's own object, so its elements' world
 * positions match screen pixels only once Rect has run for the current screen size. Enabled
 * canvases are kept in a registry.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Ui.h"

namespace ka {

void Canvas::Declare(Fields<Canvas>& f) {
    f.Field("Mode", &Canvas::Mode)
        .Field("ScaleMode", &Canvas::ScaleMode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("Match", &Canvas::Match)
        .Field("ScaleFactor", &Canvas::ScaleFactor)
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("WorldSize", &Canvas::WorldSize);
}

// The interface walks the canvases that are switched on, so they are listed while they are.
void Canvas::OnEnable() { Context().Ensure<ComponentRegistry<Canvas>>().Add(*this); }
void Canvas::OnDisable() { Context().Ensure<ComponentRegistry<Canvas>>().Remove(*this); }

// For a screen canvas this is pixels per canvas unit, as Rect divides the screen size by it.
// Unusable settings fall back to 1, which keeps zero out of the divisions.
float Canvas::EffectiveScale() const {
    if (!IsScreenOverlay()) return 1;
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1;
    const glm::vec2 screen = Ui::ScreenSize(Object());
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0) return 1;
    // A 1080x1920 screen with a 1280x720 reference gives 1080 / 720 = 1.5, the same as when
    // turned.
    if (ScaleMode == CanvasScaleMode::ScaleWithShorterSide)
        return std::min(screen.x, screen.y) / std::min(ReferenceResolution.x, ReferenceResolution.y);
    // Blend in log space so that matching halfway treats doubling width and height alike.
    const float w = std::log2(screen.x / ReferenceResolution.x);
    const float h = std::log2(screen.y / ReferenceResolution.y);
    const float match = glm::clamp(Match, 0.0f, 1.0f);
    // With w = 1, h = 0 and match 0.5 the scale is 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * match);
}

UiRect Canvas::Rect() const {
    if (!IsScreenOverlay()) return {-WorldSize * 0.5f, WorldSize};
    const glm::vec2 screen = Ui::ScreenSize(Object());
    const float scale = EffectiveScale();
    PlaceOnScreen(screen, scale);
    const glm::vec2 size = screen / scale;
    // 1920x1080 at scale 1.5 is 1280x720 units, starting at (-640, -360).
    return {-size * 0.5f, size};
}

void Canvas::PlaceOnScreen(glm::vec2 screenSize, float scale) const {
    Transform& t = GetTransform();
    const glm::vec3 position(screenSize * 0.5f, 0);
    const glm::vec3 scale3(scale, scale, 1);
    // Each part is written only if it differs, so repeated Rect calls leave a placed canvas alone.
    if (t.Position() != position) t.SetPosition(position);
    if (t.LocalScale() != scale3) t.SetLocalScale(scale3);
    if (t.LocalRotation() != glm::quat(1, 0, 0, 0)) t.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

glm::vec2 Canvas::WorldToScreen(glm::vec3 world) const {
    return IsScreenOverlay() ? glm::vec2(world) : Ui::WorldToScreen(Object(), world);
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
    if (IsScreenOverlay()) return {screen, 0};
    return {Ui::ScreenToWorld(Object(), screen), GetTransform().Position().z};
}

}  // namespace ka
