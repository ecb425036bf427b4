// N humans from the shipped template standing on the ground, stepped through the engine (the
// balance step of every body, then the physics step) against a raw Box2D world holding copies of
// the very same bodies, shapes and hinges, stepped without any balance rule. "overhead" is the
// median per-step ratio of the two; "balance_share" the balance step's part of the engine's frame;
// "allocs_per_step" counts heap allocations made by the balance steps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "StepTiming.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/World.h"
#include "game/GameTypes.h"
#include "game/bodies/RagdollItem.h"


namespace {

constexpr float Step = 0.02f;
constexpr int WarmUpSteps = 100;  // the bodies settle onto their feet before anything is timed
constexpr int StepsPerRound = 200;
constexpr int Rounds = 3;
constexpr float HipHeight = 0.885f;

struct EngineScene {
    std::unique_ptr<ka::Runtime> runtime;
    ka::PhysicsWorld* physics = nullptr;
    std::vector<game::RagdollItem*> bodies;

    explicit EngineScene(int count) {
        ka::RuntimeOptions options;
        options.headless = true;
        options.gameTypes = game::RegisterGameTypes;
        runtime = std::make_unique<ka::Runtime>(options);
        ka::Engine& engine = runtime->GetEngine();
        physics = &engine.Get<ka::PhysicsWorld>();
        engine.Time().SetFixedDeltaTime(Step);
        ka::SceneObject* ground = engine.CreateObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<ka::BoxCollider>()->Size = {count * 1.0f + 10, 1};
        for (int i = 0; i < count; ++i) {
            ka::SceneObject* human = ka::Instantiate(engine, "Human", {(i - count * 0.5f) * 1.0f, HipHeight});
            bodies.push_back(human->GetComponent<game::RagdollItem>());
        }
        engine.Frame(Step);  // Start of every body, and the joints built
        for (int i = 0; i < WarmUpSteps; ++i) StepOnce();
    }
    void Balance() {
        for (game::RagdollItem* body : bodies) body->BalanceStep();
    }
    void StepOnce() {
        Balance();
        physics->Step(Step);
    }
};

// The engine's Box2D world copied body for body, in creation order, with the limbs of one human
// kept from colliding (the engine ignores those pairs; here a shared negative group does it).
struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};

    explicit RawScene(b2World& source) {
        std::vector<b2Body*> bodies;
        for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
        std::reverse(bodies.begin(), bodies.end());
        std::unordered_map<const b2Body*, b2Body*> copies;
        std::unordered_map<const b2Body*, int16_t> groups;
        int16_t group = 0;
        for (b2Body* b : bodies) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.angularDamping = b->GetAngularDamping();
            b2Body* copy = world.CreateBody(&def);
            copies[b] = copy;
            if (b->GetType() == b2_dynamicBody && !groups.count(b)) {
                // A human's limbs are the bodies its hinges reach.
                --group;
                std::vector<b2Body*> open{b};
                while (!open.empty()) {
                    b2Body* limb = open.back();
                    open.pop_back();
                    if (groups.count(limb)) continue;
                    groups[limb] = group;
                    for (b2JointEdge* e = limb->GetJointList(); e; e = e->next) open.push_back(e->other);
                }
            }
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                if (groups.count(b)) fd.filter.groupIndex = groups[b];
                copy->CreateFixture(&fd);
            }
            if (b->GetType() == b2_dynamicBody) {
                b2MassData mass;
                b->GetMassData(&mass);
                copy->SetMassData(&mass);
            }
        }
        std::vector<b2Joint*> joints;
        for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
        std::reverse(joints.begin(), joints.end());
        for (b2Joint* j : joints) {
            auto* hinge = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = copies[j->GetBodyA()];
            def.bodyB = copies[j->GetBodyB()];
            def.localAnchorA = hinge->GetLocalAnchorA();
            def.localAnchorB = hinge->GetLocalAnchorB();
            def.referenceAngle = hinge->GetReferenceAngle();
            def.enableLimit = hinge->IsLimitEnabled();
            def.lowerAngle = hinge->GetLowerLimit();
            def.upperAngle = hinge->GetUpperLimit();
            world.CreateJoint(&def);
        }
    }
    void StepOnce() { world.Step(Step, 8, 3); }
};

using benchtiming::Median;
using benchtiming::Seconds;

void BM_Humans(benchmark::State& state) {
    counting = true;  // only differences are read, so counting may run the whole time
    const int count = static_cast<int>(state.range(0));
    std::vector<double> ratios, rawTimes, engineTimes, shares;
    long balanceAllocations = 0, balanceSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto wrapped = std::make_unique<EngineScene>(count);
        auto raw = std::make_unique<RawScene>(wrapped->physics->Internal().box2d);
        state.ResumeTiming();
        for (int i = 0; i < StepsPerRound; ++i) {
            double rawTime = 0, balanceTime = 0, physicsTime = 0;
            const auto engineStep = [&] {
                const long before = allocations.load();
                balanceTime = Seconds([&] { wrapped->Balance(); });
                balanceAllocations += allocations.load() - before;
                ++balanceSteps;
                physicsTime = Seconds([&] { wrapped->physics->Step(Step); });
            };
            if (i % 2 == 0) {
                rawTime = Seconds([&] { raw->StepOnce(); });
                engineStep();
            } else {
                engineStep();
                rawTime = Seconds([&] { raw->StepOnce(); });
            }
            const double engineTime = balanceTime + physicsTime;
            ratios.push_back(engineTime / rawTime);
            rawTimes.push_back(rawTime);
            engineTimes.push_back(engineTime);
            shares.push_back(balanceTime / engineTime);
        }
        state.PauseTiming();
        raw.reset();
        wrapped.reset();
        state.ResumeTiming();
    }
    state.counters["raw_us"] = Median(rawTimes) * 1e6;
    state.counters["engine_us"] = Median(engineTimes) * 1e6;
    state.counters["overhead"] = Median(ratios);
    state.counters["balance_share"] = Median(shares);
    state.counters["frames_per_s"] = 1.0 / Median(engineTimes);
    state.counters["allocs_per_step"] = static_cast<double>(balanceAllocations) / static_cast<double>(balanceSteps);
}
BENCHMARK(BM_Humans)->Arg(10)->Arg(50)->Arg(100)->Arg(300)->Iterations(Rounds)->Unit(benchmark::kMillisecond);

}  // namespace
