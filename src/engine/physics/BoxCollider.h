/*
 * A rectangular collider that compares Size with the size last built, so the base class knows when
 * to rebuild its fixtures.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace ka {

class BoxCollider : public Collider {
public:
    glm::vec2 Size{1, 1};
    static void Declare(Fields<BoxCollider>& fields);

protected:
    void BuildShapes(ShapeSink& sink) const override;
    bool ShapeChanged() const override { return Size != _builtSize; }
    void RememberShape() override { _builtSize = Size; }

private:
    glm::vec2 _builtSize{0, 0};
};

}  // namespace ka
