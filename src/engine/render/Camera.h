#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/render/Rect.h"

namespace ka {

class Engine;

// For a side-on world a ray through the screen is the world point under it, looking into the
// screen.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

// An orthographic camera at its object's position (and angle). Screen points are pixels of the
// logical screen, origin lower-left, y up.
class Camera : public Component {
public:
    float OrthographicSize = 5;  // half the visible height, in world units
    Color BackgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool PostProcessing = false;  // bloom, vignette and a warm grade over the world
    bool DebugPhysics = false;    // outlines of bodies and joints over the world

    static void Declare(Fields<Camera>& f);

    // The engine's enabled camera tagged "MainCamera", else its first enabled one; null when there
    // is none.
    static Camera* Main(const Engine& engine);

    glm::vec2 ScreenSize() const;   // the renderer's logical size, 1280x720 without one
    float PixelsPerUnit() const;    // screen pixels per world unit
    // The orthographic size nearest `size` at which a texel of a picture drawn at texelsPerUnit
    // covers a whole number of screen pixels on this screen, so outlines keep one width.
    float WholeTexelSize(float size, float texelsPerUnit) const;
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;  // z = 0
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Rect VisibleWorldBounds() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ka
