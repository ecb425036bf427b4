/*
 * Scrolls content under a view by drag and by the speed left after it. Both OnDrag and LateUpdate
 * go through MoveContent, which limits the step to what the edges allow and returns what was
 * really moved. OnDrag builds the velocity from that, and LateUpdate spends it once the drag has
 * ended. Steps and velocity are in the view's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ka {

void ScrollRect::Declare(Fields<ScrollRect>& f) {
    f.Field("Content", &ScrollRect::_content)
        .Field("Viewport", &ScrollRect::_viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("Inertia", &ScrollRect::Inertia)
        .Field("DecelerationRate", &ScrollRect::DecelerationRate);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* view = _viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

// Needs both content and viewport to exist, which MoveContent checks first. The result is the box
// around the content's corners, so rotated content counts with its full extent.
UiRect ScrollRect::ContentBoundsInView() const {
    const Transform& view = Viewport()->GetTransform();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : Content()->GetWorldCorners()) {
        const glm::vec2 p(view.InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

glm::vec2 ScrollRect::MoveContent(glm::vec2 step) {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return {0, 0};
    const UiRect v = view->Rect();
    const UiRect c = ContentBoundsInView();
    const bool free[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!free[axis]) {
            step[axis] = 0;
        } else if (c.size[axis] >= v.size[axis]) {
            // With a view from 0 to 100 and content from -50 to 150, the step may run from -50 to
            // 50. The size test above keeps the lower limit from passing the upper one, as
            // std::clamp requires.
            step[axis] = std::clamp(step[axis], v.Max()[axis] - c.Max()[axis], v.min[axis] - c.min[axis]);
        } else {
            // Smaller than the view: rests against the left and the top edge.
            step[axis] = axis == 0 ? v.min.x - c.min.x : v.Max().y - c.Max().y;
        }
    }
    if (step == glm::vec2(0)) return step;
    // The step is in the view's space; the anchored position lives in the content's parent's.
    const Transform& viewTransform = view->GetTransform();
    const Transform* parent = content->GetTransform().Parent();
    // Two points are converted and subtracted, so the positions of the transforms cancel out and
    // only rotation and scale act on the step.
    const glm::vec3 from = viewTransform.TransformPoint({0, 0, 0});
    const glm::vec3 to = viewTransform.TransformPoint({step, 0});
    const glm::vec2 inParent = parent ? glm::vec2(parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from))
                                      : glm::vec2(to - from);
    content->SetAnchoredPosition(content->AnchoredPosition() + inParent);
    return step;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _velocity = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* view = Viewport();
    glm::vec2 now, before;
    if (!_dragging || !IsActiveAndEnabled() || !Content() || !view) return;
    if (!view->ScreenToLocal(e.position, now) || !view->ScreenToLocal(e.position - e.delta, before)) return;
    const glm::vec2 taken = MoveContent(now - before);
    const float dt = Context().Time().UnscaledDeltaTime();
    // Speed comes from the step taken, so pushing against an edge builds none. Each event moves it
    // halfway: from rest, 10 units in 0.02 s is 500 a second and gives 250. A zero frame time
    // would divide by zero.
    if (dt > 0) _velocity = glm::mix(_velocity, taken / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    _dragging = false;
    if (!Inertia) _velocity = {0, 0};
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (_dragging || _velocity == glm::vec2(0)) return;
    const float dt = Context().Time().UnscaledDeltaTime();
    const glm::vec2 wanted = _velocity * dt;
    const glm::vec2 taken = MoveContent(wanted);
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(taken[axis] - wanted[axis]) > 1e-4f) _velocity[axis] = 0;
    // The power makes the slowing independent of frame rate: two frames of 0.5 s leave the same
    // share as one of 1 s. Decay alone fades ever more slowly, so below 1 unit a second it is cut
    // to rest.
    _velocity *= std::pow(DecelerationRate, dt);
    if (glm::length(_velocity) < 1) _velocity = {0, 0};
}

}  // namespace ka
