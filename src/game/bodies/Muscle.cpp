/*
 * Reads a limb from JSON in two stages and writes it back out. Numbers are taken at once, while
 * Body is resolved later through a deferred reference, which also fills in the hinge, collider and
 * renderer that the data did not name.
 */
#include "game/bodies/Muscle.h"

#include <algorithm>
#include <string>

#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using namespace ka;

// A limb without a body matches no name, not even an empty one.
bool Muscle::IsNamed(std::string_view name) const { return Body && Body->Object().Name() == name; }

namespace {

template <class T>
void ReadOptionalRef(const Json& j, const char* key, Ref<T>& v, LoadContext& ctx) {
    // An absent key leaves the reference untouched for the deferred step to fill.
    if (j.contains(key)) FieldCodec<Ref<T>>::Read(j[key], v, ctx);
}

}  // namespace

void ReadField(const Json& j, Muscle& v, LoadContext& ctx) {
    static const char* const keys[] = {"Body", "Hinge", "Collider", "Renderer", "Force", "TargetRotation"};
    if (!j.is_object() || !j.contains("Body") || !j["Body"].is_string())
        ctx.Fail("expected a limb {\"Body\": path, \"Force\": number, \"TargetRotation\": degrees}, got " + Preview(j));
    for (const auto& [key, value] : j.items())
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
            ctx.Fail("unknown key " + ka::Quoted(key) + " in a limb; it has Body, Hinge, Collider, Renderer, Force, TargetRotation");
    if (j.contains("Force")) FieldCodec<float>::Read(j["Force"], v.Force, ctx);
    if (j.contains("TargetRotation")) FieldCodec<float>::Read(j["TargetRotation"], v.TargetRotation, ctx);
    // Noted now as plain flags, so the deferred step need not look at the JSON again.
    const bool namedHinge = j.contains("Hinge"), namedCollider = j.contains("Collider"), namedRenderer = j.contains("Renderer");
    // The deferred step writes through this pointer, so the limb must stay at the same address
    // until references are resolved; a vector of limbs must not reallocate in between.
    Muscle* limb = &v;
    ctx.DeferReference(j["Body"].get<std::string>(), [=](SceneObject* object) -> std::string {
        limb->Body = object->GetComponent<RigidBody>();
        if (!limb->Body) return "a limb's object needs a RigidBody";
        // Skipped for a named part, so the object's own component cannot replace the one chosen in
        // data.
        if (!namedHinge) limb->Hinge = object->GetComponent<HingeJoint>();
        if (!namedCollider) limb->Collider = object->GetComponent<Collider>();
        if (!namedRenderer) limb->Renderer = object->GetComponent<SpriteRenderer>();
        return "";
    });
    ReadOptionalRef(j, "Hinge", v.Hinge, ctx);
    ReadOptionalRef(j, "Collider", v.Collider, ctx);
    ReadOptionalRef(j, "Renderer", v.Renderer, ctx);
}

// The output is not the input form: ConnectedCollider and IsTurnOff are written here but are not
// keys ReadField accepts.
Json WriteField(const Muscle& v) {
    return {{"Body", FieldCodec<Ref<RigidBody>>::Write(v.Body)},
            {"Hinge", FieldCodec<Ref<HingeJoint>>::Write(v.Hinge)},
            {"Force", FieldCodec<float>::Write(v.Force)},
            {"TargetRotation", FieldCodec<float>::Write(v.TargetRotation)},
            {"ConnectedCollider", FieldCodec<Ref<Collider>>::Write(v.ConnectedCollider)},
            {"IsTurnOff", v.IsTurnOff}};
}

}  // namespace game
