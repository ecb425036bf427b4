#pragma once
#include "engine/core/scene/Lifetime.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"

namespace ka {

class RectTransform;

// A view over content larger than itself: dragging moves the content's anchored position, kept
// so that the content always covers the view (content smaller than the view stays at its top
// left). Disable the component to stop scrolling; a drag under way then stops moving it.
class ScrollRect : public PointerHandler {
public:
    static void Declare(Fields<ScrollRect>& f);

    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f;  // share of the speed left after one second

    RectTransform* Content() const { return _content.Get(); }
    RectTransform* Viewport() const;
    glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Moves the content by a step in the view's space, clamped; returns the step taken.
    glm::vec2 MoveContent(glm::vec2 step);
    UiRect ContentBoundsInView() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;  // this object's rectangle when not set
    glm::vec2 _velocity{0, 0};
    bool _dragging = false;
};

}  // namespace ka
