#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace ka {

class Canvas;

// An interface rectangle inside its parent's: the anchors pick a point or a stretch of the parent
// rectangle (0..1 each way), the pivot is the point of this rectangle that sits at the anchors
// plus AnchoredPosition, and SizeDelta is what the size adds to the anchors' spread. The parent is
// the nearest RectTransform above, or the Canvas for the top ones. Layout writes the object's
// local position; rotation and scale of the object stay the designer's and apply to drawing and
// hit tests. Results are cached and redone only when a value here or the parent's rectangle moves.
class RectTransform : public Component {
public:
    static void Declare(Fields<RectTransform>& f);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { Change(_anchorMin, v); }
    void SetAnchorMax(glm::vec2 v) { Change(_anchorMax, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
    void SetPivot(glm::vec2 v) { Change(_pivot, v); }
    void SetAnchoredPosition(glm::vec2 v) { Change(_anchoredPosition, v); }
    void SetSizeDelta(glm::vec2 v) { Change(_sizeDelta, v); }

    // In the object's own local space: the pivot is at the origin.
    UiRect Rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in the canvas's world (screen pixels on a
    // screen canvas), with the object's rotation and scale.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    std::array<glm::vec2, 4> GetScreenCorners() const;
    glm::vec2 ScreenCenter() const;
    // The screen point in this rectangle's local space; false when there is no canvas.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        ++_revision;
    }
    void Refresh() const;
    UiRect ParentRectInParentSpace(const Transform*& space) const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0, 0};
    glm::vec2 _sizeDelta{100, 100};

    // The cache: what the last layout was computed from, and its result.
    struct Key {
        uint64_t revision = ~0ull;
        const void* parent = nullptr;
        UiRect parentRect;
        uint64_t spaceVersion = 0;
        bool operator==(const Key&) const = default;
    };
    uint64_t _revision = 0;
    mutable Key _key;
    mutable UiRect _rect;
};

}  // namespace ka
