#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace ka {

// A real engine with a real world; frames of exactly one fixed step unless a test asks otherwise.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    // Templates name the engine's types, as in a runtime.
    PhysicsTest() {
        RegisterEngineTypes(engine.Types());
        engine.Time().SetFixedDeltaTime(Step);
    }
    // The scene goes while the world and the test's own members, which listeners write to, exist.
    void TearDown() override {
        for (const auto& root : engine.Roots()) root->Destroy();
        engine.FlushDestroyed();
    }

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine.Frame(Step);
    }

    SceneObject* Box(const std::string& name, glm::vec2 position, glm::vec2 size, bool dynamic, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->GetTransform().SetPosition(glm::vec3(position, 0));
        auto* box = o->AddComponent<BoxCollider>();
        box->Size = size;
        if (dynamic) o->AddComponent<RigidBody>();
        return o;
    }

    SceneObject* Floor(float y = 0) { return Box("Floor", {0, y - 0.5f}, {40, 1}, false); }

    Engine engine;
    PhysicsWorld& world = engine.Emplace<PhysicsWorld>();
};

}  // namespace ka
