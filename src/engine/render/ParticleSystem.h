#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Renderable.h"

namespace ka {

class Texture;

// Short-lived dots or sprites: a burst when played, then EmissionRate per second for Duration
// (again and again when Looping). Each particle flies at a speed within the range, in Direction
// give or take Spread/2 degrees, falls with GravityModifier times 9.81, and goes from StartSize
// and StartColor to EndSize and EndColor over its life. In world space particles stay where they
// were born when the emitter moves; in local space they move with it.
class ParticleSystem : public Renderable {
public:
    bool PlayOnAwake = true;
    bool Looping = false;
    float Duration = 1;
    float EmissionRate = 0;  // per second
    int BurstCount = 10;
    glm::vec2 Lifetime{0.5f, 1};
    glm::vec2 Speed{1, 3};
    float Direction = 90;  // degrees, counterclockwise from +x, in the emitter's frame
    float Spread = 360;
    float StartSize = 0.2f;
    float EndSize = 0;
    ka::Color StartColor = ka::Color::White();
    ka::Color EndColor = ka::Color::White().WithAlpha(0);
    float GravityModifier = 0;
    bool WorldSpace = true;
    std::string Sprite;  // empty: a round soft dot
    ka::BlendMode BlendMode = ka::BlendMode::Alpha;
    int MaxParticles = 500;
    std::string Preset;  // when set, replaces the settings above on Awake

    static void Declare(Fields<ParticleSystem>& f);
    // blood, sparks, explosion, muzzle_flash, flame, firework; false for an unknown name.
    bool ApplyPreset(std::string_view name);

    void Play();
    void Stop();  // no more emission; living particles finish
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Advances the simulation; the engine calls it every frame with the game's delta time.
    void Simulate(float dt);

    void Draw(Renderer& renderer, const Camera& camera) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        glm::vec2 position;  // world or local, as WorldSpace says
        glm::vec2 velocity;
        float age;
        float lifetime;
    };
    float Range(glm::vec2 range);

    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitDebt = 0;
    std::minstd_rand _random{12345};
};

}  // namespace ka
