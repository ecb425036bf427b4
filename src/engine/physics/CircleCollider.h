#pragma once
#include "engine/physics/Collider.h"

namespace ka {

// Stays round under an uneven scale: the larger of the two scales sets the radius.
class CircleCollider : public Collider {
public:
    float Radius = 0.5f;
    static void Declare(Fields<CircleCollider>& fields);

protected:
    void BuildShapes(ShapeSink& sink) const override { sink.Circle({0, 0}, Radius); }
    bool ShapeChanged() const override { return Radius != _builtRadius; }
    void RememberShape() override { _builtRadius = Radius; }

private:
    float _builtRadius = 0;
};

}  // namespace ka
