#pragma once
#include "engine/core/scene/Component.h"

namespace ka {

class SceneObject;

// Fades, locks or makes click-through a whole branch of the interface at once.
class CanvasGroup : public Component {
public:
    static void Declare(Fields<CanvasGroup>& f);

    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    // The product of the alphas of every enabled group at or above the object.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace ka
