#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace ka {

class Component;
class Engine;
class SceneObject;
class Transform;
class SpriteRenderer;
class Tweens;

// What a tween belongs to: a scene object or a component; the tweens of its engine run it.
struct TweenOwner {
    TweenOwner(const SceneObject& object);    // NOLINT: any owner reads as one
    TweenOwner(const Component& component);  // NOLINT
    const Lifetime& life;
    Tweens* runner;  // none when the owner is in no scene or its engine runs no tweens
};

// Runs every tween once a frame, after the components' Update. A tween is tied to an owner (the
// object or component it moves) and ends silently, without OnComplete, when the owner is gone.
// A tween made during a frame starts counting time on the next update; zero-duration tweens
// complete on that update.
//
//   Tweens::To(*this, [&]{ return x; }, [&](float v){ x = v; }, 10, 0.5f).SetEase(Ease::Linear);
class Tweens : public Subsystem {
public:
    // A service of the engine: engine.Emplace<Tweens>().
    explicit Tweens(Engine& engine);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Generic: any value read by `get` and written by `set`.
    static Tween To(TweenOwner owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween ToColor(TweenOwner owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float duration);
    static Tween ToVector(TweenOwner owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                          glm::vec3 to, float duration);

    static Tween Move(Transform& transform, glm::vec3 worldPosition, float duration);
    static Tween MoveLocal(Transform& transform, glm::vec3 localPosition, float duration);
    static Tween Scale(Transform& transform, glm::vec3 localScale, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    static Tween ScaleX(Transform& transform, float x, float duration);
    // Local angle about the screen's normal, the shortest way round.
    static Tween Rotate(Transform& transform, float localAngle, float duration);
    static Tween Colour(SpriteRenderer& sprite, Color to, float duration);
    static Tween Fade(SpriteRenderer& sprite, float alpha, float duration);

    // Every tween of that owner; with complete, they jump to their ends and call OnComplete.
    static void KillAll(TweenOwner owner, bool complete = false);
    int ActiveCount() const;

    void Update() override;

private:
    // Every builder comes here: `begin` reads the start value, `apply` writes at eased progress.
    static Tween Add(TweenOwner owner, float duration, std::function<void()> begin, std::function<void(float)> apply);
    template <class T>
    static Tween Lerp(TweenOwner owner, std::function<T()> get, std::function<void(T)> set, T to, float duration);

    Engine& _engine;
    std::vector<std::shared_ptr<Tween::State>> _tweens;
};

}  // namespace ka
