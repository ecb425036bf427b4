/*
 * Keeps a renderable listed for drawing from Awake to OnDestroy and declares its shared fields.
 */
#include "engine/render/Renderable.h"

#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"

namespace ka {
void Renderable::Awake() { Context().Ensure<ComponentRegistry<Renderable>>().Add(*this); }
// The renderer walks this registry's raw pointers, so an entry left behind would dangle.
void Renderable::OnDestroy() { Context().Ensure<ComponentRegistry<Renderable>>().Remove(*this); }

void Renderable::Declare(Fields<Renderable>& f) {
    f.Field("SortingLayer", &Renderable::SortingLayer)
        .Field("OrderInLayer", &Renderable::OrderInLayer)
        .Field("Visible", &Renderable::Visible);
}

}  // namespace ka
