/*
 * Answers what the canvas groups above an object do to it, by walking from the object up through
 * its parents. Alphas multiply, while a single group can veto interaction or raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"

namespace ka {

void CanvasGroup::Declare(Fields<CanvasGroup>& f) {
    f.Field("Alpha", &CanvasGroup::Alpha)
        .Field("Interactable", &CanvasGroup::Interactable)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
}

namespace {
// Stops at the first enabled group that fails the test; with no groups the answer is true.
template <class F>
bool AllGroups(const SceneObject& object, F test) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (auto* group : o->GetComponents<CanvasGroup>())
            if (group->Enabled() && !test(*group)) return false;
    return true;
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1;
    AllGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha;
        // Keeps the walk going to the root: two groups at 0.5 give 0.25.
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.Interactable; });
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.BlocksRaycasts; });
}

}  // namespace ka
