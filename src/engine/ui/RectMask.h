#pragma once
#include "engine/core/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace ka {

class SceneObject;

// Clips everything below it to its rectangle (the screen box around it when rotated), for
// drawing and for hits alike: a scroll view's content outside the view is neither seen nor hit.
class RectMask : public Component {
public:
    // The screen area left by every enabled mask above the object; false when nothing clips.
    static bool ClipAt(const SceneObject& object, UiRect& clip);
    UiRect ScreenRect() const;
};

}  // namespace ka
