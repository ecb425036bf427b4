// How big a pile the game takes: the whole headless game (every module, the shipped item
// templates) against raw Box2D stepping a copy of the very same bodies, side by side in one run.
//
// The raw world is cloned from the game's right before timing starts, body for body, shape for
// shape, with the game's masses, sleep states and joints, so both solve the same pile; after that
// each goes its own way, and a pile is only statistically alike in the two. Time is taken in
// chunks of a tenth of a second of game time: six 60 Hz game frames against the five 50 Hz steps
// they hold, taken in turn and swapping which goes first. `ratio` is the median chunk ratio,
// `frame_ms` the median game frame, `step_frame_ms` the 90th percentile game time per frame that
// carries a step (what decides whether a frame makes 16.7 ms), `raw_ccd_off_ms` what raw Box2D
// takes per step with continuous collision switched off and `ratio_ccd_off` the game against
// that, and `allocs_per_frame` the heap allocations of a game frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/World.h"
#include "game/GameTypes.h"

namespace {

constexpr float RawStep = 1.0f / 50;
constexpr int FramesPerChunk = 6;
constexpr int StepsPerChunk = 5;
constexpr float Cell = 1.6f;
constexpr float FloorHalfWidth = 300;  // wide enough that 5,000 props stand in 14 rows, a screen high

const char* const Props[] = {"Brick", "Crate", "Ball", "Barrel", "Tyre", "Weight", "CrateBig"};
const char* const Gadgets[] = {"Lamp", "Siren", "Bin"};

double Seconds(auto&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

std::vector<b2Body*> BodiesInCreationOrder(b2World& world) {
    std::vector<b2Body*> bodies;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());  // Box2D puts new bodies at the front
    return bodies;
}

// A copy of every body, fixture and hinge of the game's world, in the order they were made.
std::unique_ptr<b2World> Clone(b2World& from, bool& ok) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    std::vector<b2Body*> sources = BodiesInCreationOrder(from);
    std::vector<b2Body*> copies;
    for (b2Body* s : sources) {
        b2BodyDef def;
        def.type = s->GetType();
        def.position = s->GetPosition();
        def.angle = s->GetAngle();
        def.linearVelocity = s->GetLinearVelocity();
        def.angularVelocity = s->GetAngularVelocity();
        def.linearDamping = s->GetLinearDamping();
        def.angularDamping = s->GetAngularDamping();
        def.allowSleep = s->IsSleepingAllowed();
        def.awake = s->IsAwake();
        def.fixedRotation = s->IsFixedRotation();
        def.bullet = s->IsBullet();
        def.enabled = s->IsEnabled();
        def.gravityScale = s->GetGravityScale();
        b2Body* c = to->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        b2MassData mass;
        s->GetMassData(&mass);
        if (def.type == b2_dynamicBody) c->SetMassData(&mass);
        c->SetAwake(s->IsAwake());
        copies.push_back(c);
    }
    auto copyOf = [&](b2Body* s) { return copies[static_cast<size_t>(std::find(sources.begin(), sources.end(), s) - sources.begin())]; };
    std::vector<b2Joint*> joints;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    std::reverse(joints.begin(), joints.end());
    for (b2Joint* j : joints) {
        if (j->GetType() != e_revoluteJoint) {
            ok = false;
            continue;
        }
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef def;
        def.bodyA = copyOf(r->GetBodyA());
        def.bodyB = copyOf(r->GetBodyB());
        def.localAnchorA = r->GetLocalAnchorA();
        def.localAnchorB = r->GetLocalAnchorB();
        def.referenceAngle = r->GetReferenceAngle();
        def.enableLimit = r->IsLimitEnabled();
        def.lowerAngle = r->GetLowerLimit();
        def.upperAngle = r->GetUpperLimit();
        def.enableMotor = r->IsMotorEnabled();
        def.motorSpeed = r->GetMotorSpeed();
        def.maxMotorTorque = r->GetMaxMotorTorque();
        def.collideConnected = r->GetCollideConnected();
        to->CreateJoint(&def);
    }
    return to;
}

// The game with a wide floor walled at both ends, and `count` items in rows above it.
struct Game {
    std::unique_ptr<ka::Runtime> runtime;

    Game(int count, bool withGadgets) {
        ka::RuntimeOptions options;
        options.headless = true;
        options.gameTypes = game::RegisterGameTypes;
        runtime = std::make_unique<ka::Runtime>(options);
        Wall({0, -2}, {FloorHalfWidth * 2, 4});
        Wall({-FloorHalfWidth, 40}, {2, 80});
        Wall({FloorHalfWidth, 40}, {2, 80});
        const int columns = static_cast<int>((FloorHalfWidth * 2 - 4) / Cell);
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            const int column = i % columns;
            // Every other row shifted by a quarter cell, so the rows do not stack into columns.
            const float x = -FloorHalfWidth + 2 + Cell * (static_cast<float>(column) + 0.5f + (row % 2) * 0.25f);
            const float y = Cell * (static_cast<float>(row) + 0.5f);
            const bool gadget = withGadgets && i % 4 == 3;
            const char* name = gadget ? Gadgets[(i / 4) % 3] : Props[i % 7];
            ka::Instantiate(runtime->GetEngine(), std::string(name), {x, y});
        }
        // The walls' sizes were set after their colliders were made: build the shapes now, so the
        // clone taken next has the real walls.
        runtime->Physics().SyncTransforms();
        runtime->Loop().RunFrames(1);
    }

    void Wall(glm::vec2 at, glm::vec2 size) {
        ka::SceneObject* o = runtime->GetEngine().CreateObject("Wall");
        o->SetLayer("Wall");
        o->GetTransform().SetPosition({at, 0});
        o->AddComponent<ka::BoxCollider>()->Size = size;
    }

    // Whether anything awake moves visibly: faster than three pixels a second.
    bool Moving() {
        for (b2Body* b = runtime->Physics().Internal().box2d.GetBodyList(); b; b = b->GetNext())
            if (b->IsAwake() && (b->GetLinearVelocity().Length() > 0.1f || std::abs(b->GetAngularVelocity()) > 0.3f)) return true;
        return false;
    }

    int Awake() {
        int awake = 0;
        for (b2Body* b = runtime->Physics().Internal().box2d.GetBodyList(); b; b = b->GetNext())
            awake += b->GetType() == b2_dynamicBody && b->IsAwake();
        return awake;
    }
};

enum class Start { Falling, Settled };

void Compare(benchmark::State& state, Start start, bool withGadgets) {
    const int count = static_cast<int>(state.range(0));
    Game game(count, withGadgets);
    if (start == Start::Settled) {
        // Until the pile has come down and fallen asleep; `awake` tells of one that never does.
        for (int i = 0; i < 60 * 30 && game.Awake() > 0; ++i) game.runtime->Loop().RunFrames(1);
    }
    bool ok = true;
    std::unique_ptr<b2World> raw = Clone(game.runtime->Physics().Internal().box2d, ok);
    std::unique_ptr<b2World> rawNoCcd = Clone(game.runtime->Physics().Internal().box2d, ok);
    rawNoCcd->SetContinuousPhysics(false);
    if (!ok) {
        state.SkipWithError("the game's world holds a joint the clone does not know");
        return;
    }
    const int chunks = 30;
    std::vector<double> ratios, ratiosNoCcd, frames, stepFrames, noCcd;
    size_t allocated = 0;
    counting = true;  // only differences are read
    for (auto _ : state) {
        for (int chunk = 0; chunk < chunks; ++chunk) {
            auto gameChunk = [&] {
                const size_t before = allocations.load();
                const double t = Seconds([&] {
                    for (int f = 0; f < FramesPerChunk; ++f) game.runtime->Loop().RunFrames(1);
                });
                allocated += allocations.load() - before;
                return t;
            };
            auto rawChunk = [&](b2World& world) {
                return Seconds([&] {
                    for (int s = 0; s < StepsPerChunk; ++s) world.Step(RawStep, 8, 3);
                });
            };
            double gameTime = 0, rawTime = 0;
            if (chunk % 2 == 0) {
                rawTime = rawChunk(*raw);
                gameTime = gameChunk();
            } else {
                gameTime = gameChunk();
                rawTime = rawChunk(*raw);
            }
            const double noCcdTime = rawChunk(*rawNoCcd);
            noCcd.push_back(noCcdTime / StepsPerChunk);
            ratiosNoCcd.push_back(gameTime / noCcdTime);
            ratios.push_back(gameTime / rawTime);
            frames.push_back(gameTime / FramesPerChunk);
            stepFrames.push_back(gameTime / StepsPerChunk);
        }
    }
    state.counters["ratio"] = Percentile(ratios, 0.5);
    state.counters["ratio_ccd_off"] = Percentile(ratiosNoCcd, 0.5);
    state.counters["frame_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["step_frame_ms"] = Percentile(stepFrames, 0.9) * 1e3;
    state.counters["raw_ccd_off_ms"] = Percentile(noCcd, 0.5) * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / (chunks * FramesPerChunk * static_cast<double>(state.iterations()));
    state.counters["awake"] = game.Awake();
}

void BM_PropsFalling(benchmark::State& state) { Compare(state, Start::Falling, false); }
void BM_PropsSettled(benchmark::State& state) { Compare(state, Start::Settled, false); }
void BM_MixedFalling(benchmark::State& state) { Compare(state, Start::Falling, true); }
void BM_MixedSettled(benchmark::State& state) { Compare(state, Start::Settled, true); }
BENCHMARK(BM_PropsFalling)->Arg(400)->Arg(1600)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropsSettled)->Arg(400)->Arg(1600)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedFalling)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedSettled)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long a pile of 1,000 props takes to fall asleep, in seconds of game time from the drop.
void BM_PileOf1000FallsAsleep(benchmark::State& state) {
    for (auto _ : state) {
        Game game(1000, false);
        int frames = 0, lastMotion = 0;
        while (game.Awake() > 0 && frames < 60 * 30) {
            game.runtime->Loop().RunFrames(1);
            ++frames;
            if (game.Moving()) lastMotion = frames;
        }
        state.counters["asleep_after_s"] = frames / 60.0;
        state.counters["rest_to_sleep_s"] = (frames - lastMotion) / 60.0;
        state.counters["awake"] = game.Awake();
    }
}
BENCHMARK(BM_PileOf1000FallsAsleep)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
