// The same scenes built straight in Box2D and through the engine's components, stepped side by
// side: the "overhead" counter is engine step time over raw step time, the median over steps.
//
// Both worlds are made alike body for body: the same bodies created in the same order (the
// engine's world starts with its empty ground body, so the raw one does too), the joints made
// after the bodies the way the engine makes them, so contacts and islands are walked in the same
// order and the two worlds fall asleep together. Each round starts from fresh scenes and steps
// them in turn, swapping which goes first, so both share the caches and the machine's mood.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "StepTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float Step = 1.0f / 50;
constexpr int StepsPerRound = 300;
constexpr int Rounds = 9;
constexpr int PyramidBodies = 500;
constexpr int ChainLinks = 100;
constexpr float Box = 0.5f;

enum class Scene { Pyramid, Chain, Both };

bool HasPyramid(Scene s) { return s != Scene::Chain; }
bool HasChain(Scene s) { return s != Scene::Pyramid; }

// Rows of boxes, each row one shorter, until there are PyramidBodies of them.
template <class Place>
void Pyramid(Place place) {
    int placed = 0;
    for (int row = 0, width = 32; placed < PyramidBodies && width > 0; ++row, --width)
        for (int i = 0; i < width && placed < PyramidBodies; ++i, ++placed)
            place(b2Vec2((static_cast<float>(i) - width * 0.5f) * Box * 1.05f, Box * 0.5f + static_cast<float>(row) * Box));
}

b2Vec2 LinkPosition(int i) { return b2Vec2(static_cast<float>(i) * Box, 20); }
b2Vec2 HingePoint(int i) { return LinkPosition(i) - b2Vec2(Box * 0.5f, 0); }
const b2Vec2 GroundPosition(0, -0.5f);
const b2Vec2 GroundHalf(40, 0.5f);
const b2Vec2 PyramidHalf(Box * 0.5f, Box * 0.5f);
const b2Vec2 LinkHalf(Box * 0.5f, Box * 0.1f);

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};

    b2Body* AddBox(b2Vec2 position, b2BodyType type, b2Vec2 half) {
        b2BodyDef def;
        def.type = type;
        def.position = position;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.4f;  // the colliders' default
        body->CreateFixture(&fixture);
        return body;
    }

    explicit RawScene(Scene scene) {
        const b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        AddBox(GroundPosition, b2_staticBody, GroundHalf);
        if (HasPyramid(scene)) Pyramid([&](b2Vec2 p) { AddBox(p, b2_dynamicBody, PyramidHalf); });
        if (!HasChain(scene)) return;
        std::vector<b2Body*> links;
        for (int i = 0; i < ChainLinks; ++i) links.push_back(AddBox(LinkPosition(i), b2_dynamicBody, LinkHalf));
        // As the engine builds them: each link's hinge holds the link first, the one before second.
        for (int i = 0; i < ChainLinks; ++i) {
            b2RevoluteJointDef hinge;
            hinge.Initialize(links[static_cast<size_t>(i)], i > 0 ? links[static_cast<size_t>(i - 1)] : ground, HingePoint(i));
            world.CreateJoint(&hinge);
        }
    }
    void StepOnce() { world.Step(Step, 8, 3); }
};

struct EngineScene {
    std::unique_ptr<ka::Engine> engine = std::make_unique<ka::Engine>();
    ka::PhysicsWorld* physics = &engine->Emplace<ka::PhysicsWorld>();

    ka::SceneObject* AddBox(b2Vec2 position, bool dynamic, b2Vec2 half) {
        ka::SceneObject* o = engine->CreateObject("Box");
        o->GetTransform().SetPosition({position.x, position.y, 0});
        // The body first, so the collider's shape goes straight onto it as in the raw world.
        if (dynamic) {
            auto* body = o->AddComponent<ka::RigidBody>();
            body->AngularDamping = 0;
            body->Mass = half.x * half.y * 4;  // what density 1 gives the raw boxes
        }
        o->AddComponent<ka::BoxCollider>()->Size = {half.x * 2, half.y * 2};
        return o;
    }

    explicit EngineScene(Scene scene) {
        AddBox(GroundPosition, false, GroundHalf);
        if (HasPyramid(scene)) Pyramid([&](b2Vec2 p) { AddBox(p, true, PyramidHalf); });
        if (!HasChain(scene)) return;
        ka::RigidBody* previous = nullptr;
        for (int i = 0; i < ChainLinks; ++i) {
            ka::SceneObject* link = AddBox(LinkPosition(i), true, LinkHalf);
            auto* hinge = link->AddComponent<ka::HingeJoint>();
            hinge->Anchor = {-Box * 0.5f, 0};
            hinge->ConnectedBody = previous;
            previous = link->GetComponent<ka::RigidBody>();
        }
        // The hinges are built at the first step; build them here so no round times that.
        physics->SyncTransforms();
    }
    void StepOnce() { physics->Step(Step); }
};

using benchtiming::Median;
using benchtiming::Seconds;

// One benchmark iteration is a round: fresh scenes, StepsPerRound steps of each, taken in turn.
// The worlds are alike step by step, so each step gives a ratio of its own; their median leaves
// out the steps where the machine was busy with something else.
void Compare(benchmark::State& state, Scene scene) {
    std::vector<double> ratios, rawTimes, engineTimes;
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawScene>(scene);
        auto wrapped = std::make_unique<EngineScene>(scene);
        state.ResumeTiming();
        for (int i = 0; i < StepsPerRound; ++i) {
            double rawTime = 0, engineTime = 0;
            if (i % 2 == 0) {
                rawTime = Seconds([&] { raw->StepOnce(); });
                engineTime = Seconds([&] { wrapped->StepOnce(); });
            } else {
                engineTime = Seconds([&] { wrapped->StepOnce(); });
                rawTime = Seconds([&] { raw->StepOnce(); });
            }
            ratios.push_back(engineTime / rawTime);
            rawTimes.push_back(rawTime);
            engineTimes.push_back(engineTime);
        }
        state.PauseTiming();
        wrapped.reset();
        raw.reset();
        state.ResumeTiming();
    }
    state.counters["raw_us"] = Median(rawTimes) * 1e6;
    state.counters["engine_us"] = Median(engineTimes) * 1e6;
    state.counters["overhead"] = Median(ratios);
}

void BM_Pyramid(benchmark::State& state) { Compare(state, Scene::Pyramid); }
void BM_Chain(benchmark::State& state) { Compare(state, Scene::Chain); }
void BM_PyramidAndChain(benchmark::State& state) { Compare(state, Scene::Both); }
BENCHMARK(BM_Pyramid)->Iterations(Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chain)->Iterations(Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PyramidAndChain)->Iterations(Rounds)->Unit(benchmark::kMillisecond);

}  // namespace

namespace ka {
namespace {

// The drawing of 1,000 moving bodies between two steps, once a frame: the physics' late update,
// which for an engine-stepped world is the interpolation and nothing else.
void BM_InterpolateThousandBodies(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = engine.Emplace<PhysicsWorld>();
    world.SetGravity({0, 0});
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = engine.CreateObject("Drifter");
        o->GetTransform().SetPosition({static_cast<float>(i % 40) * 2, static_cast<float>(i / 40) * 2, 0});
        auto* body = o->AddComponent<RigidBody>();
        o->AddComponent<BoxCollider>();
        body->SetVelocity({0.5f, 0.25f});
        body->SetAngularVelocity(45);
    }
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    for (auto _ : state) world.LateUpdate();
}
BENCHMARK(BM_InterpolateThousandBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ka
