/*
 * Registers Animator with a type registry under its name, with Component as its base.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/reflection/Register.h"

namespace ka {

void RegisterAnimTypes(TypeRegistry& types) {
    RegisterComponent<Animator, Component>(types, "Animator");
}

}  // namespace ka
