/*
 * Runs a creature's hopping and prepares the picture its wounds are painted on. One routine waits
 * a random pause, hops and repeats until stopped. Its handle is the sole record of whether the
 * creature hops, so touch, death and the regeneration syringe change it through StartLiving and
 * StopLiving. Start makes the private picture, the wound and syringe code paints it, and
 * LateUpdate uploads the result.
 */
#include "game/creatures/LivingItem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/syringes/SyringeItem.h"
#include "game/weapons/WeaponEffects.h"

namespace game {
namespace {
constexpr ka::FieldRange pauses{0, 600};
constexpr ka::FieldRange impulses{0, 1000};
constexpr float rightingTilt = 130;
constexpr float rightingTwist = 2;

// Complains only when the least exceeds the most; equal bounds pass and fix the pause or impulse
// at one value.
std::string Ordered(float min, float max, const char* what) {
    return min <= max ? "" : std::string(what) + ": the least (" + std::to_string(min) + ") is above the most (" +
                                 std::to_string(max) + ")";
}
}  // namespace

void LivingItem::Declare(ka::Fields<LivingItem>& f) {
    f.Field("_timePerJumpMin", &LivingItem::_timePerJumpMin, pauses)
        .Field("_timePerJumpMax", &LivingItem::_timePerJumpMax, pauses)
        .Field("_forceJumpMin", &LivingItem::_forceJumpMin, impulses)
        .Field("_forceJumpMax", &LivingItem::_forceJumpMax, impulses)
        .Field("_clothes", &LivingItem::_clothes)
        .Field("_colorZombie", &LivingItem::_colorZombie)
        .Field("_bloodColorStart", &LivingItem::_bloodColorStart)
        .Field("_blooColorEnd", &LivingItem::_blooColorEnd)
        .Field("_bruiseColor", &LivingItem::_bruiseColor)
        .Field("_fireColor", &LivingItem::_fireColor)
        .Field("_maxForceBruise", &LivingItem::_maxForceBruise, impulses)
        .Field("_blood", &LivingItem::_blood)
        .Field("_hopSound", &LivingItem::_hopSound)
        .State("CurrentClothesType", &LivingItem::_currentClothesType)
        .State("_hp", &LivingItem::_hp)
        .State("_isDead", &LivingItem::_isDead)
        .State("_isImmortality", &LivingItem::_isImmortality)
        .Check("_timePerJumpMax",
               [](const LivingItem& c) { return Ordered(c._timePerJumpMin, c._timePerJumpMax, "the pause between hops"); })
        .Check("_forceJumpMax",
               [](const LivingItem& c) { return Ordered(c._forceJumpMin, c._forceJumpMax, "the hop's impulse"); })
        .Check("", [](const LivingItem& c) -> std::string {
            // Checked here because the running code would skip the missing part without a word:
            // Hop returns early without a body, and Start makes no picture without a renderer.
            if (!c.GetComponent<ka::RigidBody>()) return "a creature needs a RigidBody on its own object";
            if (!c.GetComponent<ka::Collider>()) return "a creature needs a collider on its own object";
            if (!c.GetComponent<ka::SpriteRenderer>()) return "a creature needs a SpriteRenderer on its own object";
            return "";
        });
}

void LivingItem::Start() {
    _audio = GetComponent<ka::AudioSource>();
    StartLiving();
    // A private picture keeps this creature's wounds off others that share the sprite. The
    // regeneration syringe later hands _cachedPixels to its routine.
    if (_spriteRenderer) _picture = WoundPainter::MakePrivatePicture(*_spriteRenderer, _cachedPixels);
}

// However many pixels the syringe routines painted since the last frame, the picture goes up once.
void LivingItem::LateUpdate() { Injections::UploadChanged({_picture}); }

bool LivingItem::IsHopping() const { return static_cast<bool>(_livingRountine); }

void LivingItem::StartLiving() {
    // A second call while the routine runs does nothing, so two hopping loops never overlap.
    if (!_livingRountine) _livingRountine = StartRoutine(Living());
}

void LivingItem::StopLiving() {
    if (_livingRountine) StopRoutine(_livingRountine);
    // StartLiving tests this handle, so it must be empty before hopping can start again.
    _livingRountine = {};
}

ka::Routine LivingItem::Living() {
    for (;;) {
        // The pause is drawn anew each round and comes before the hop, so restarting the routine
        // begins with a wait.
        co_await ka::Wait(Context().Rng().Range(_timePerJumpMin, _timePerJumpMax));
        Hop();
    }
}

// It hops whether or not it stands on anything: a creature in the air kicks again.
void LivingItem::Hop() {
    ka::Random& random = Context().Rng();
    const int a = random.Range(-5, 5);
    const int b = random.Range(0, 5);
    ka::Transform& t = GetTransform();
    const glm::vec3 s = t.LocalScale();
    // The sideways draw picks the facing: at a scale of 1.5, a draw of -3 or 0 gives -1.5 and a
    // draw of 2 gives 1.5. Taking fabs first keeps an earlier mirroring from reversing the result.
    t.SetLocalScale({a <= 0 ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
    if (!_rigidBody) return;
    // Normalizing a zero vector would divide by zero, so that draw gives no push. A draw of (3, 4)
    // becomes (0.6, 0.8), leaving the strength to the impulse alone.
    const glm::vec2 dir = a == 0 && b == 0 ? glm::vec2(0) : glm::normalize(glm::vec2(a, b));
    _rigidBody->AddImpulse(dir * random.Range(_forceJumpMin, _forceJumpMax));
    WeaponEffects::Sound(_audio.Get(), _hopSound);
    // Brings the rotation into the range from -180 up to, but not including, 180, so whole turns
    // do not count: 500 becomes 140, and 200 becomes -160. Both are tilted far enough for the
    // righting twist.
    float tilt = std::fmod(_rigidBody->Rotation(), 360.0f);
    if (tilt < 0) tilt += 360;
    if (tilt >= 180) tilt -= 360;
    if (std::fabs(tilt) >= rightingTilt) _rigidBody->AddTorqueImpulse(rightingTwist);
}

void LivingItem::StartFirstTouch(ka::Collider*) { StopLiving(); }

void LivingItem::EndFirstouch() {
    // A creature that died while held stays still when released.
    if (!_isDead) StartLiving();
}

void LivingItem::Delete() {
    // Let go before the base class deletes the item, while the creature is still whole.
    _injections.LetGo();
    Item::Delete();
}

// Wear gets both the wanted and the current type, and its answer, not the request, is what is
// kept.
void LivingItem::SetCloth(ClotheType clotheType) { _currentClothesType = Cloth::Wear(_clothes, clotheType, _currentClothesType); }

}  // namespace game
