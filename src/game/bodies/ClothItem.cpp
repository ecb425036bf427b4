/*
 * Passes an outfit to whatever body the item hits: the tag of the struck object selects the wearer
 * type, and Dress applies the outfit and deletes the item.
 */
#include "game/bodies/ClothItem.h"

#include "engine/core/reflection/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bodies/RagdollRobotItem.h"
#include "game/creatures/LivingItem.h"


namespace game {

void ClothItem::Declare(ka::Fields<ClothItem>& f) { f.Field("_clotheType", &ClothItem::_clotheType); }

void ClothItem::OnCollisionEnter2D(const ka::Collision2D& collision) {
    if (Object().IsDestroying()) return;  // already given to another body this step
    // The rigid body's object is preferred; the collider's serves when there is no body.
    ka::SceneObject* other = collision.OtherBody ? &collision.OtherBody->Object()
                             : collision.OtherCollider ? &collision.OtherCollider->Object()
                                                       : nullptr;
    if (!other) return;
    if (other->CompareTag("Human")) Dress(other->GetComponentInParent<RagdollItem>());
    else if (other->CompareTag("Robot")) Dress(other->GetComponentInParent<RagdollRobotItem>());
    else if (other->CompareTag("Animal")) Dress(other->GetComponent<LivingItem>());
}

// One template serves unrelated wearer types, which need only CurrentClothesType and SetCloth.
template <class Wearer>
void ClothItem::Dress(Wearer* body) {
    if (!body || body->CurrentClothesType() == _clotheType) return;
    body->SetCloth(_clotheType);
    Delete();
}

}  // namespace game
