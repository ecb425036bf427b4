#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace ka {

class Sprite;

// A strip of straight segments through points in world space (ropes, connection lines).
class LineRenderer : public Renderable {
public:
    std::vector<glm::vec2> Points;
    float Width = 0.1f;  // world units
    ka::Color Color = ka::Color::White();
    // A picture laid along the strip, repeated every TexelsPerUnit of length: its columns run along
    // the line, its rows across it. Empty: the line is flat Color.
    std::string Sprite;
    float TexelsPerUnit = 32;
    // The first and the last point drawn where these objects are drawn, at these points in their
    // own space: a line tied to moving bodies then meets them between two physics steps too.
    Ref<SceneObject> StartObject;
    glm::vec2 StartPoint{0, 0};
    Ref<SceneObject> EndObject;
    glm::vec2 EndPoint{0, 0};

    static void Declare(Fields<LineRenderer>& f);
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    std::shared_ptr<const ka::Sprite> LoadedSprite();

    std::shared_ptr<const ka::Sprite> _sprite;
    std::string _loadedName;
};

}  // namespace ka
