/*
 * Works out the screen area that enabled masks leave to an object by walking up its parents and
 * intersecting their screen boxes.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace ka {

UiRect RectMask::ScreenRect() const {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return {};
    const auto corners = rect->GetScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

bool RectMask::ClipAt(const SceneObject& object, UiRect& clip) {
    bool clipped = false;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        for (auto* mask : o->GetComponents<RectMask>()) {
            if (!mask->Enabled()) continue;
            // The first mask found replaces whatever the caller passed in; later ones can only
            // narrow it. With no mask, clip stays untouched.
            clip = clipped ? clip.Intersect(mask->ScreenRect()) : mask->ScreenRect();
            clipped = true;
        }
    return clipped;
}

}  // namespace ka
