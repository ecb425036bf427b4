/*
 * Builds tweens and advances them once per update. The builders reduce their target to a begin
 * closure and an apply closure, and Add puts these in a state shared by the owner's runner and the
 * returned handle. Update then takes each state through delay, start, loops and completion. The
 * closures hold their targets by plain reference, so Update checks the owner's lifetime before it
 * calls them. A finished tween is only marked done; it leaves the list at the end of Update.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenState.h"

namespace ka {
namespace {

// Brings an angle into -180 up to but not including 180: 270 gives 270 - 360 * 1 = -90, and 180
// gives -180.
float WrapAngle(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

}  // namespace

TweenOwner::TweenOwner(const SceneObject& object)
    : life(object), runner(object.InScene() ? object.Context().Find<Tweens>() : nullptr) {}

// The component's object becomes the owner, so tweens made for different components of one object
// share an owner, and KillAll on one of them matches them all.
TweenOwner::TweenOwner(const Component& component) : TweenOwner(component.Object()) {}

Tweens::Tweens(Engine& engine) : Subsystem(FrameOrder::Tweens), _engine(engine) {}

Tweens::~Tweens() = default;

// Nothing is read or written on the target here; that waits for Update. Without a runner the
// caller gets an empty handle, so chained settings still work but do nothing. A negative duration
// counts as 0.
Tween Tweens::Add(TweenOwner owner, float duration, std::function<void()> begin, std::function<void(float)> apply) {
    if (!owner.runner) {
        LogError("a tween was made with no tween runner");
        return {};
    }
    auto state = std::make_shared<Tween::State>();
    state->owner = owner.life.LifeToken();
    state->duration = std::max(duration, 0.0f);
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    owner.runner->_tweens.push_back(state);
    return Tween(state);
}

template <class T>
Tween Tweens::Lerp(TweenOwner owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    // Shared because two separate closures use it: begin fills it in and apply reads it on later
    // updates. From 2 to 10, e = 0.25 writes 4; an e above 1 goes past the target.
    auto from = std::make_shared<T>();
    return Add(owner, duration, [get = std::move(get), from] { *from = get(); },
               [set = std::move(set), from, to](float e) { set(*from + (to - *from) * e); });
}

Tween Tweens::To(TweenOwner owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Lerp<float>(owner, std::move(get), std::move(set), to, duration);
}

Tween Tweens::ToColor(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration) {
    auto from = std::make_shared<Color>();
    return Add(owner, duration, [get = std::move(get), from] { *from = get(); },
               [set = std::move(set), from, to](float e) { set(Color::Lerp(*from, to, e)); });
}

Tween Tweens::ToVector(TweenOwner owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       glm::vec3 to, float duration) {
    return Lerp<glm::vec3>(owner, std::move(get), std::move(set), to, duration);
}

Tween Tweens::Move(Transform& t, glm::vec3 to, float duration) {
    return ToVector(t.Object(), [&t] { return t.Position(); }, [&t](glm::vec3 v) { t.SetPosition(v); }, to, duration);
}

Tween Tweens::MoveLocal(Transform& t, glm::vec3 to, float duration) {
    return ToVector(t.Object(), [&t] { return t.LocalPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); }, to, duration);
}

Tween Tweens::Scale(Transform& t, glm::vec3 to, float duration) {
    return ToVector(t.Object(), [&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); }, to, duration);
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) { return Scale(t, glm::vec3(uniform), duration); }

Tween Tweens::ScaleX(Transform& t, float x, float duration) {
    return To(
        t.Object(), [&t] { return t.LocalScale().x; },
        [&t](float v) {
            // The scale is read again at each write, so changes made to y and z during the tween
            // are kept.
            glm::vec3 s = t.LocalScale();
            s.x = v;
            t.SetLocalScale(s);
        },
        x, duration);
}

// The turn is fixed once, at the start: from 170 to -170 the difference of -340 wraps to 20, so
// the angle runs up to 190 instead of going back through 0.
Tween Tweens::Rotate(Transform& t, float localAngle, float duration) {
    auto from = std::make_shared<float>(0);
    auto delta = std::make_shared<float>(0);
    return Add(
        t.Object(), duration,
        [&t, from, delta, localAngle] {
            *from = t.LocalAngle();
            *delta = WrapAngle(localAngle - *from);
        },
        [&t, from, delta](float e) { t.SetLocalAngle(*from + *delta * e); });
}

Tween Tweens::Colour(SpriteRenderer& sprite, Color to, float duration) {
    return ToColor(sprite, [&sprite] { return sprite.Color; }, [&sprite](Color c) { sprite.Color = c; }, to, duration);
}

// Writes alpha alone, while Colour writes alpha too; with both running on one sprite, the one
// later in the list wins.
Tween Tweens::Fade(SpriteRenderer& sprite, float alpha, float duration) {
    return To(sprite, [&sprite] { return sprite.Color.a; }, [&sprite](float a) { sprite.Color.a = a; }, alpha, duration);
}

void Tweens::KillAll(TweenOwner owner, bool complete) {
    if (!owner.runner) return;
    const auto tweens = owner.runner->_tweens;  // completing may start others
    const auto token = owner.life.LifeToken();
    // Two tokens name the same owner when neither orders before the other, a test that also works
    // on expired ones. Tweens started by a completion callback are not in the copy and live on.
    for (const auto& state : tweens)
        if (!state->owner.owner_before(token) && !token.owner_before(state->owner))
            Tween(state).Kill(complete);
}

// Finished and orphaned tweens can stay in the list until the next Update, so the list's size
// would count too many.
int Tweens::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& s) { return !s->done && !s->owner.expired(); }));
}

void Tweens::Update() {
    // Tweens made by callbacks below wait for the next update.
    const size_t count = _tweens.size();
    // Goes by index and copies the pointer, since a callback may add a tween and make the vector
    // reallocate.
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween::State> s = _tweens[i];
        if (s->done || s->owner.expired()) {
            s->done = true;
            continue;
        }
        float dt = s->unscaled ? _engine.Time().UnscaledDeltaTime() : _engine.Time().DeltaTime();
        if (s->fresh) {
            s->fresh = false;
            dt = 0;
        }
        // Time left over from the delay goes to the first loop: with 0.1 s to wait and a step of
        // 0.25 s, 0.15 s carries over.
        if (s->delay > 0) {
            s->delay -= dt;
            if (s->delay > 0) continue;
            dt = -s->delay;
            s->delay = 0;
        }
        if (!s->started) {
            s->started = true;
            if (s->begin) s->begin();
        }
        s->elapsed += dt;
        bool finished = false;
        // A zero-length loop lasts one update.
        while (s->duration <= 0 || s->elapsed >= s->duration) {
            // A long step may cover several loops: with a duration of 0.5, an elapsed time of 1.3
            // counts two and leaves 0.3.
            ++s->loopsDone;
            // A negative count never finishes; 0 plays once, as 1 does.
            if (s->loops >= 0 && s->loopsDone >= s->loops) {
                finished = true;
                break;
            }
            // Without this an endless zero-length tween would never leave the while loop.
            if (s->duration <= 0) break;
            s->elapsed -= s->duration;
        }
        if (finished) {
            s->done = true;
            // Uses exactly 1, so that overshot time cannot carry the value past its end.
            s->apply(Evaluate(s->ease, 1));
            // Checked again because apply may have destroyed the owner.
            if (s->onComplete && !s->owner.expired()) s->onComplete();
        } else {
            // An endless zero-length tween stays at progress 0, which avoids dividing by zero.
            s->apply(Evaluate(s->ease, s->duration > 0 ? s->elapsed / s->duration : 0));
        }
    }
    std::erase_if(_tweens, [](const auto& s) { return s->done; });
}

}  // namespace ka
