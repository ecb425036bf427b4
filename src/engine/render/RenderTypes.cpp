/*
 * Registers the render components with the type registry, each under a name and with its base
 * type.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/core/reflection/Register.h"

namespace ka {

void RegisterRenderTypes(TypeRegistry& types) {
    RegisterComponent<Camera, Component>(types, "Camera");
    RegisterComponent<CameraShake, Component>(types, "CameraShake");
    // Abstract, since Draw is pure virtual, but registered as the base that the four drawable
    // types below name. CameraShake and Camera draw nothing themselves and derive from Component
    // directly.
    RegisterComponent<Renderable, Component>(types, "Renderable");
    RegisterComponent<LineRenderer, Renderable>(types, "LineRenderer");
    RegisterComponent<ParticleSystem, Renderable>(types, "ParticleSystem");
    RegisterComponent<SpriteRenderer, Renderable>(types, "SpriteRenderer");
    RegisterComponent<TextLabel, Renderable>(types, "TextLabel");
}

}  // namespace ka
