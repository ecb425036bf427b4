#include "game/bodies/ClothItem.h"

#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bodies/RagdollRobotItem.h"


namespace game {

void ClothItem::Declare(ka::Fields<ClothItem>& f) { f.Field("_clotheType", &ClothItem::_clotheType); }

void ClothItem::OnCollisionEnter2D(const ka::Collision2D& collision) {
    if (Object().IsDestroying()) return;  // already given to another body this step
    ka::SceneObject* other = collision.OtherBody ? &collision.OtherBody->Object()
                             : collision.OtherCollider ? &collision.OtherCollider->Object()
                                                       : nullptr;
    if (!other) return;
    RagdollItem* body = other->CompareTag("Human")   ? other->GetComponentInParent<RagdollItem>()
                        : other->CompareTag("Robot") ? other->GetComponentInParent<RagdollRobotItem>()
                                                     : nullptr;
    if (!body || body->CurrentClothesType() == _clotheType) return;
    body->SetCloth(_clotheType);
    Delete();
}

}  // namespace game
