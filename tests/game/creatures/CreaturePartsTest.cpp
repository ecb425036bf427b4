// An animal is one body with one picture: without its body, its collider or its sprite it could
// neither hop, be hit nor show its wounds, so loading refuses it and names what is missing.
#include "CreaturesFixture.h"
#include "support/RefusedAtLoad.h"

namespace {

using creaturetests::CreaturesFixture;

class CreatureParts : public CreaturesFixture {};

TEST_F(CreatureParts, AnAnimalWithoutItsBodyColliderOrSpriteIsRefusedAtLoad) {
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case c : {Case{"RabbitWithoutBody", "needs a RigidBody"}, Case{"RabbitWithoutCollider", "needs a collider"},
                         Case{"RabbitWithoutPicture", "needs a SpriteRenderer"}})
        testsupport::ExpectRefusedAtLoad(Context(), c.name, {c.says});
}

}  // namespace
