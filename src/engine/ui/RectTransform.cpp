#include "engine/ui/RectTransform.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

namespace ka {
namespace {

// Anchors are fractions of the parent rectangle, so they stay inside it. A pivot may lie a whole
// size beyond the rectangle, for something that swings about a point outside itself.
constexpr FieldRange anchors{0.0f, 1.0f};
constexpr FieldRange pivots{-1.0f, 2.0f};
// In canvas units, about pixels: thirty phone screens across. Beyond it nothing is seen, and far
// larger values lay out as infinities and NaN.
constexpr FieldRange offsets{-100000.0f, 100000.0f};

}  // namespace

void RectTransform::Declare(Fields<RectTransform>& f) {
    f.Field("AnchorMin", &RectTransform::_anchorMin, anchors)
        .Field("AnchorMax", &RectTransform::_anchorMax, anchors)
        .Field("Pivot", &RectTransform::_pivot, pivots)
        .Field("AnchoredPosition", &RectTransform::_anchoredPosition, offsets)
        .Field("SizeDelta", &RectTransform::_sizeDelta, offsets);
}

RectTransform* RectTransform::ParentRect() const {
    for (SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        // The canvas is tested first, so an object carrying both a canvas and a rectangle still
        // ends the search with null.
        if (o->GetComponent<Canvas>()) return nullptr;
        if (auto* rect = o->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

UiRect RectTransform::ParentRectInParentSpace(const Transform*& space) const {
    for (SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) {
            space = &o->GetTransform();
            return canvas->Rect();
        }
        if (auto* rect = o->GetComponent<RectTransform>()) {
            space = &o->GetTransform();
            return rect->Rect();
        }
    }
    space = nullptr;
    return {{0, 0}, Ui::ScreenSize(Object())};
}

void RectTransform::Refresh() const {
    // On the canvas's own object the canvas decides the rectangle; anchors and cache are not used.
    if (auto* canvas = Object().GetComponent<Canvas>()) {
        _rect = canvas->Rect();
        return;
    }
    const Transform* space = nullptr;
    const UiRect parent = ParentRectInParentSpace(space);
    const Transform* direct = GetTransform().Parent();
    const bool throughOthers = direct != space;
    // An object in between can move without the parent rectangle changing, so its version joins
    // the key. The key's initial revision differs from the first real one, which forces the first
    // layout.
    const Key key{_revision, space, parent, throughOthers && direct ? direct->Version() : 0};
    if (key == _key) return;
    _key = key;

    // With a parent from -100 to 100, anchors 0 and 1 and a SizeDelta of -20, the size is 200 - 20
    // = 180. A pivot of 0.5 then gives a rectangle from -90 to 90, placed at 0.
    const glm::vec2 anchorLow = parent.min + _anchorMin * parent.size;
    const glm::vec2 anchorHigh = parent.min + _anchorMax * parent.size;
    const glm::vec2 size = anchorHigh - anchorLow + _sizeDelta;
    _rect = {-_pivot * size, size};

    const glm::vec2 inParent = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    Transform& own = GetTransform();
    glm::vec3 local(inParent, own.LocalPosition().z);
    if (throughOthers) {
        // Objects without a rectangle sit between this one and its parent rectangle: go through
        // the world to land in the direct parent's space.
        const glm::vec3 world = space ? space->TransformPoint(local) : local;
        local = direct ? direct->InverseTransformPoint(world) : world;
        // Layout decides only x and y; the trip through the world may have altered z.
        local.z = own.LocalPosition().z;
    }
    if (own.LocalPosition() != local) own.SetLocalPosition(local);
}

UiRect RectTransform::Rect() const {
    Refresh();
    return _rect;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // Taken before the transform is used, since it may move the object.
    const UiRect r = Rect();
    const Transform& t = GetTransform();
    const glm::vec2 lo = r.min, hi = r.Max();
    return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}), t.TransformPoint({hi.x, hi.y, 0}),
            t.TransformPoint({hi.x, lo.y, 0})};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const auto world = GetWorldCorners();
    const Canvas* canvas = GetCanvas();
    std::array<glm::vec2, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = canvas ? canvas->WorldToScreen(world[i]) : glm::vec2(world[i]);
    return out;
}

glm::vec2 RectTransform::ScreenCenter() const {
    const auto c = GetScreenCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even when rotated.
    return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    // Called for its side effect: the matrix below must come from the refreshed position.
    Rect();
    const glm::vec3 world = canvas->ScreenToWorld(screen);
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    const glm::vec4 p = toLocal * glm::vec4(world, 1);
    // A zero scale on any axis leaves nothing to hit.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = glm::vec2(p);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // local is set only when the conversion succeeds, so the order of the two tests matters.
    return ScreenToLocal(screen, local) && Rect().Contains(local);
}

}  // namespace ka
