#pragma once
#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/ui/UiRect.h"

namespace ka {

// ScreenOverlay: drawn over the world in screen pixels, its units scaled to the screen.
// WorldSpace: a rectangle placed in the scene like any object, its units in world units.
enum class CanvasMode { ScreenOverlay, WorldSpace };
// ConstantPixelSize: ScaleFactor canvas units per pixel. ScaleWithScreenSize: the reference
// resolution fills the screen, matching its width (Match 0), its height (1) or between.
// ScaleWithShorterSide: the screen's shorter side matches the reference's shorter side, turned or
// not, so a thumb-sized button stays thumb-sized on a wide phone, a tablet and a phone held upright.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ScaleWithShorterSide };

template <>
struct EnumNames<CanvasMode> {
    static constexpr std::array<std::pair<CanvasMode, const char*>, 2> Values{
        {{CanvasMode::ScreenOverlay, "ScreenOverlay"}, {CanvasMode::WorldSpace, "WorldSpace"}}};
};
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array<std::pair<CanvasScaleMode, const char*>, 3> Values{
        {{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
         {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
         {CanvasScaleMode::ScaleWithShorterSide, "ScaleWithShorterSide"}}};
};

// The root of an interface: the rectangle its top rectangles are laid out in. A screen canvas
// places its own object at the screen's centre, scaled by the scale factor, so that world
// coordinates of its elements are screen pixels (origin lower-left, y up). A screen canvas is
// meant to be a root object.
class Canvas : public Component {
public:
    static void Declare(Fields<Canvas>& f);

    CanvasMode Mode = CanvasMode::ScreenOverlay;
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 ReferenceResolution{1280, 720};
    float Match = 0.5f;       // 0 width, 1 height
    float ScaleFactor = 1;    // ConstantPixelSize only
    int SortOrder = 0;        // higher draws later, on top
    glm::vec2 WorldSize{4, 3};  // WorldSpace: the rectangle in the object's units, centred on it

    // Canvas units per screen pixel (per world unit for a world canvas).
    float EffectiveScale() const;
    // The rectangle in the canvas object's local space, centred on it. Places a screen canvas.
    UiRect Rect() const;
    bool IsScreenOverlay() const { return Mode == CanvasMode::ScreenOverlay; }

    // Where a point of this canvas's world lands on the screen, and back onto its plane.
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;

    // Every canvas switched on is listed in the engine's ComponentRegistry<Canvas>: the interface
    // walks those rather than the whole scene. Ties of sort order go by CreationIndex().

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceOnScreen(glm::vec2 screenSize, float scale) const;
};

}  // namespace ka
