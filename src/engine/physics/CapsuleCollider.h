#pragma once
#include <array>

#include "engine/core/reflection/EnumNames.h"
#include "engine/physics/Collider.h"

namespace ka {

enum class CapsuleDirection { Vertical, Horizontal };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::array<std::pair<CapsuleDirection, const char*>, 2> Values{
        {{CapsuleDirection::Vertical, "Vertical"}, {CapsuleDirection::Horizontal, "Horizontal"}}};
};

// A box with a round cap at each end, Size across and along Direction; Box2D has no capsule, so
// it is built from a box and two circles.
class CapsuleCollider : public Collider {
public:
    glm::vec2 Size{0.5f, 1};
    CapsuleDirection Direction = CapsuleDirection::Vertical;
    static void Declare(Fields<CapsuleCollider>& fields);

protected:
    void BuildShapes(ShapeSink& sink) const override;
    bool ShapeChanged() const override { return Size != _builtSize || Direction != _builtDirection; }
    void RememberShape() override {
        _builtSize = Size;
        _builtDirection = Direction;
    }

private:
    glm::vec2 _builtSize{0, 0};
    CapsuleDirection _builtDirection = CapsuleDirection::Vertical;
};

}  // namespace ka
