/*
 * Counts a charge down at one number a second on its label, with a beep for each, then blasts and
 * deletes the item a second later.
 */
#include "game/weapons/C4Item.h"

#include <string>

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Transform.h"
#include "game/weapons/WeaponEffects.h"

namespace game {

void C4Item::Declare(ka::Fields<C4Item>& f) {
    f.Field("_text", &C4Item::_text).Field("_beepSound", &C4Item::_beepSound);
}

void C4Item::Activate() { Light(Explosion()); }

void C4Item::Flip() {
    Item::Flip();
    if (!_text) return;
    ka::Transform& t = _text->GetTransform();
    const glm::vec3 s = t.LocalScale();
    t.SetLocalScale({-s.x, s.y, s.z});
}

ka::Routine C4Item::Explosion() {
    if (_text) _text->Object().SetActive(true);
    for (int n = _timeExplosion; n >= 1; --n) {
        // The zero goes in front of whatever number is left, so 3 shows as 03, while 10 would show
        // as 010.
        if (_text) _text->Text = "0" + std::to_string(n);
        WeaponEffects::Sound(_audio.Get(), _beepSound);
        co_await ka::Wait(1);
        if (IsGone()) co_return;
    }
    Blast(_text ? &_text->Object() : nullptr);
    co_await ka::Wait(1);
    if (!IsGone()) Delete();
}

}  // namespace game
