#pragma once
#include <string>
#include <vector>

#include "engine/core/scene/Component.h"

namespace ka {

class Renderer;
class Camera;

// Anything drawn in the world. The renderer sorts them by sorting layer, order in layer, depth
// and creation, and draws the visible ones through the camera.
class Renderable : public Component {
public:
    std::string SortingLayer = "Default";
    int OrderInLayer = 0;
    bool Visible = true;

    static void Declare(Fields<Renderable>& f);

    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

protected:
    // Joins the engine's registry of renderables, which the renderer draws; subclasses that wake
    // call this first.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ka
