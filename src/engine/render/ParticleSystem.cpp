/*
 * Emits, moves and draws small tinted squares, set up by fields or by a named preset. Awake
 * applies the preset and may start playing; Update then runs Simulate, which emits what is due,
 * moves every particle and removes the expired ones. Draw turns the survivors into one batch of
 * triangles. Particles are kept in world space or in the object's own space depending on
 * WorldSpace, and Emit and Draw must agree on which, so changing it while particles live misplaces
 * them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace ka {
namespace {

// White, opaque in the middle and fading to the rim; tinted per particle.
std::shared_ptr<const Texture> SoftDot(AssetDatabase& assets) {
    constexpr const char* name = "(soft dot)";  // made, not read: no file has this name
    // Built once per asset database: the Keep below stores it under this name, and later calls
    // find it here.
    if (auto cached = assets.Cached<Texture>(name)) return cached;
    constexpr int size = 16;
    auto dot = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the middle of the picture, in radii: near 0 in
            // the middle, 1 at the rim, more in the corners, where the clamp makes it transparent.
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(size / 2.0f)) / (size / 2.0f);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            // The square root keeps the dot fuller towards its rim: halfway out the alpha is about
            // 0.71 instead of 0.5.
            dot->SetPixel(x, y, {1, 1, 1, std::sqrt(a)});
        }
    assets.Keep<Texture>(name, dot);
    return dot;
}

using PresetFn = std::function<void(ParticleSystem&)>;
// Built on first use. The transparent comparison lets ApplyPreset look up a string_view without
// making a string. A preset sets only the fields it names; the others keep the values they had.
const std::map<std::string, PresetFn, std::less<>>& Presets() {
    static const std::map<std::string, PresetFn, std::less<>> presets{
        {"blood", [](ParticleSystem& p) {
             p.BurstCount = 25, p.Lifetime = {0.4f, 0.9f}, p.Speed = {1, 4}, p.Spread = 70, p.StartSize = 0.12f,
             p.EndSize = 0.06f, p.StartColor = {0.6f, 0.02f, 0.02f, 1}, p.EndColor = {0.35f, 0, 0, 0.8f},
             p.GravityModifier = 1;
         }},
        {"sparks", [](ParticleSystem& p) {
             p.BurstCount = 30, p.Lifetime = {0.2f, 0.5f}, p.Speed = {3, 8}, p.StartSize = 0.08f, p.EndSize = 0.02f,
             p.StartColor = {1, 0.9f, 0.5f, 1}, p.EndColor = {1, 0.4f, 0, 0}, p.GravityModifier = 0.6f,
             p.BlendMode = BlendMode::Additive;
         }},
        {"explosion", [](ParticleSystem& p) {
             // Negative gravity makes the particles drift upwards.
             p.BurstCount = 80, p.Lifetime = {0.3f, 0.9f}, p.Speed = {2, 9}, p.StartSize = 0.9f, p.EndSize = 0.2f,
             p.StartColor = {1, 0.8f, 0.3f, 1}, p.EndColor = {0.3f, 0.1f, 0.05f, 0}, p.GravityModifier = -0.1f,
             p.BlendMode = BlendMode::Additive;
         }},
        {"muzzle_flash", [](ParticleSystem& p) {
             // Kept in the object's space, so the flash follows the object while it lasts.
             p.BurstCount = 12, p.Lifetime = {0.04f, 0.1f}, p.Speed = {2, 6}, p.Direction = 0, p.Spread = 25,
             p.StartSize = 0.35f, p.EndSize = 0.1f, p.StartColor = {1, 0.95f, 0.6f, 1}, p.EndColor = {1, 0.5f, 0, 0},
             p.WorldSpace = false, p.BlendMode = BlendMode::Additive;
         }},
        {"flame", [](ParticleSystem& p) {
             // No burst, just a steady 60 particles a second; looping keeps it going past
             // Duration.
             p.BurstCount = 0, p.EmissionRate = 60, p.Looping = true, p.Lifetime = {0.3f, 0.6f}, p.Speed = {3, 5},
             p.Direction = 0, p.Spread = 15, p.StartSize = 0.25f, p.EndSize = 0.7f, p.StartColor = {1, 0.7f, 0.2f, 1},
             p.EndColor = {0.8f, 0.1f, 0, 0}, p.GravityModifier = -0.3f, p.BlendMode = BlendMode::Additive;
         }},
        {"firework", [](ParticleSystem& p) {
             p.BurstCount = 120, p.Lifetime = {1, 1.6f}, p.Speed = {3, 5}, p.StartSize = 0.15f, p.EndSize = 0.05f,
             p.StartColor = {1, 0.4f, 0.9f, 1}, p.EndColor = {0.3f, 0.6f, 1, 0}, p.GravityModifier = 0.25f,
             p.BlendMode = BlendMode::Additive;
         }},
    };
    return presets;
}

}  // namespace

void ParticleSystem::Declare(Fields<ParticleSystem>& f) {
    f.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("Looping", &ParticleSystem::Looping)
        .Field("Duration", &ParticleSystem::Duration)
        .Field("EmissionRate", &ParticleSystem::EmissionRate)
        .Field("BurstCount", &ParticleSystem::BurstCount)
        .Field("Lifetime", &ParticleSystem::Lifetime)
        .Field("Speed", &ParticleSystem::Speed)
        .Field("Direction", &ParticleSystem::Direction)
        .Field("Spread", &ParticleSystem::Spread)
        .Field("StartSize", &ParticleSystem::StartSize)
        .Field("EndSize", &ParticleSystem::EndSize)
        .Field("StartColor", &ParticleSystem::StartColor)
        .Field("EndColor", &ParticleSystem::EndColor)
        .Field("GravityModifier", &ParticleSystem::GravityModifier)
        .Field("WorldSpace", &ParticleSystem::WorldSpace)
        .Field("Sprite", &ParticleSystem::Sprite)
        .Field("BlendMode", &ParticleSystem::BlendMode)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Field("Preset", &ParticleSystem::Preset)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

// An unknown name returns false and changes no field.
bool ParticleSystem::ApplyPreset(std::string_view name) {
    const auto it = Presets().find(name);
    if (it == Presets().end()) return false;
    it->second(*this);
    return true;
}

void ParticleSystem::Awake() {
    Renderable::Awake();
    // Comes before Play, so the first burst already uses the preset's values; they replace what
    // the fields held.
    if (!Preset.empty()) ApplyPreset(Preset);
    if (PlayOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Context().Time().DeltaTime()); }

// Restarts the clock and fires the burst; particles still alive from an earlier run stay.
void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    _emitDebt = 0;
    Emit(BurstCount);
}

// Ends emission only: living particles go on until their lifetime is over, while Clear removes
// them at once.
void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

float ParticleSystem::Range(glm::vec2 range) {
    return range.x + (range.y - range.x) * std::uniform_real_distribution<float>(0, 1)(_random);
}

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    // Particles beyond MaxParticles are dropped, not put off until there is room.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i) {
        // Spread is the full width of the fan: Direction 0 with Spread 25 gives angles from -12.5
        // to 12.5 degrees.
        const float angle = glm::radians(Direction + Range({-Spread / 2, Spread / 2}));
        glm::vec2 velocity = glm::vec2(std::cos(angle), std::sin(angle)) * Range(Speed);
        glm::vec2 position(0);
        // World-space particles take the object's place and direction at birth and then ignore its
        // movement; the others start at the local origin and are carried along by the transform in
        // Draw.
        if (WorldSpace) {
            velocity = glm::vec2(t.TransformDirection({velocity, 0}));
            position = t.Position2D();
        }
        // The minimum lifetime keeps the division by it in Draw away from zero.
        _particles.push_back({position, velocity, 0, std::max(Range(Lifetime), 1e-3f)});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_playing) {
        _time += dt;
        _emitDebt += EmissionRate * dt;
        // Only whole particles are emitted and the fraction is carried over: at 60 a second and
        // steps of 0.01 the debt goes 0.6, then 1.2, which emits one and keeps 0.2. Without the
        // carry, short frames would emit nothing.
        const int due = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(due);
        Emit(due);
        if (_time >= Duration) {
            if (Looping) {
                // Subtracting rather than zeroing keeps the overshoot, so the rhythm of the bursts
                // does not slip with the frame length.
                _time -= Duration;
                Emit(BurstCount);
            } else {
                _playing = false;
            }
        }
    }
    const glm::vec2 gravity(0, -9.81f * GravityModifier);
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        // Particles emitted above are moved and aged by the full step too.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) {
    if (_particles.empty()) return;
    const std::shared_ptr<const Texture> texture = Sprite.empty() ? SoftDot(Context().Assets())
                                                                   : Texture::Load(Context().Assets(), "sprites/" + Sprite + ".png");
    if (!texture) return;
    const glm::mat4 toWorld = GetTransform().DrawnLocalToWorld();
    std::vector<glm::vec2> positions, uvs;
    std::vector<ka::Color> colors;
    std::vector<int> indices;
    positions.reserve(_particles.size() * 4);
    for (const Particle& p : _particles) {
        // Runs from 0 at birth towards 1, and drives both size and colour.
        const float life = p.age / p.lifetime;
        const float half = (StartSize + (EndSize - StartSize) * life) * 0.5f;
        const glm::vec2 centre = WorldSpace ? p.position : glm::vec2(toWorld * glm::vec4(p.position, 0, 1));
        const glm::vec2 c = camera.WorldToScreenPoint({centre, 0});
        const float h = half * camera.PixelsPerUnit();
        // Index of this particle's first corner; its two triangles share the diagonal from corner
        // 0 to corner 2.
        const int base = static_cast<int>(positions.size());
        positions.insert(positions.end(), {c + glm::vec2(-h, -h), c + glm::vec2(h, -h), c + glm::vec2(h, h), c + glm::vec2(-h, h)});
        // Screen y points up while v is 0 at the picture's top row, so the lower corners take v =
        // 1.
        uvs.insert(uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        const ka::Color color = ka::Color::Lerp(StartColor, EndColor, life);
        colors.insert(colors.end(), {color, color, color, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer.DrawGeometry(texture->Handle(renderer), positions.data(), uvs.data(), colors.data(), static_cast<int>(positions.size()),
                          indices.data(), static_cast<int>(indices.size()), BlendMode);
}

}  // namespace ka
