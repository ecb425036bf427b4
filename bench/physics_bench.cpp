// The same scenes built straight in Box2D and through the engine's components, stepped side by
// side: the "overhead" counter is engine step time over raw step time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float Step = 1.0f / 50;
constexpr int PyramidBodies = 500;
constexpr int ChainLinks = 100;
constexpr float Box = 0.5f;

// Rows of boxes, each row one shorter, until there are PyramidBodies of them.
template <class Place>
void Pyramid(Place place) {
    int placed = 0;
    for (int row = 0, width = 32; placed < PyramidBodies && width > 0; ++row, --width)
        for (int i = 0; i < width && placed < PyramidBodies; ++i, ++placed)
            place(b2Vec2((static_cast<float>(i) - width * 0.5f) * Box * 1.05f, Box * 0.5f + static_cast<float>(row) * Box));
}

b2Vec2 LinkPosition(int i) { return b2Vec2(static_cast<float>(i) * Box, 20); }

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

    RawScene() {
        AddBox(b2Vec2(0, -0.5f), b2_staticBody, b2Vec2(40, 0.5f));
        Pyramid([&](b2Vec2 p) { AddBox(p, b2_dynamicBody, b2Vec2(Box * 0.5f, Box * 0.5f)); });
        const b2BodyDef groundDef;
        b2Body* previous = world.CreateBody(&groundDef);
        for (int i = 0; i < ChainLinks; ++i) {
            b2Body* link = AddBox(LinkPosition(i), b2_dynamicBody, b2Vec2(Box * 0.5f, Box * 0.1f));
            b2RevoluteJointDef hinge;
            hinge.Initialize(previous, link, LinkPosition(i) - b2Vec2(Box * 0.5f, 0));
            world.CreateJoint(&hinge);
            previous = link;
        }
    }
    void StepOnce() { world.Step(Step, 8, 3); }
};

struct EngineScene {
    std::unique_ptr<ka::Engine> engine = std::make_unique<ka::Engine>();
    std::unique_ptr<ka::PhysicsWorld> physics = std::make_unique<ka::PhysicsWorld>();

    ka::SceneObject* AddBox(b2Vec2 position, bool dynamic, b2Vec2 half) {
        ka::SceneObject* o = engine->CreateObject("Box");
        o->GetTransform().SetPosition({position.x, position.y, 0});
        o->AddComponent<ka::BoxCollider>()->Size = {half.x * 2, half.y * 2};
        if (dynamic) {
            auto* body = o->AddComponent<ka::RigidBody>();
            body->AngularDamping = 0;
            body->Mass = half.x * half.y * 4;  // what density 1 gives the raw boxes
        }
        return o;
    }

    EngineScene() {
        engine->AddSubsystem(physics.get());
        AddBox(b2Vec2(0, -0.5f), false, b2Vec2(40, 0.5f));
        Pyramid([&](b2Vec2 p) { AddBox(p, true, b2Vec2(Box * 0.5f, Box * 0.5f)); });
        ka::RigidBody* previous = nullptr;
        for (int i = 0; i < ChainLinks; ++i) {
            ka::SceneObject* link = AddBox(LinkPosition(i), true, b2Vec2(Box * 0.5f, Box * 0.1f));
            auto* hinge = link->AddComponent<ka::HingeJoint>();
            hinge->Anchor = {-Box * 0.5f, 0};
            hinge->ConnectedBody = previous;
            previous = link->GetComponent<ka::RigidBody>();
        }
    }
    ~EngineScene() { engine->RemoveSubsystem(physics.get()); }
    void StepOnce() { physics->Step(Step); }
};

double Seconds(auto&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both worlds step in every iteration, in turn, so they share the machine's mood.
void BM_PyramidAndChain(benchmark::State& state) {
    RawScene raw;
    EngineScene wrapped;
    double rawTime = 0, engineTime = 0;
    for (auto _ : state) {
        rawTime += Seconds([&] { raw.StepOnce(); });
        engineTime += Seconds([&] { wrapped.StepOnce(); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["engine_us"] = engineTime / n * 1e6;
    state.counters["overhead"] = engineTime / rawTime;
}
BENCHMARK(BM_PyramidAndChain)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
