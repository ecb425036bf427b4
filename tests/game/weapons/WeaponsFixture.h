#pragma once
// A bare range: flat ground on the "Wall" layer under a camera, and items that write down what
// the weapons do to them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bodies/Muscle.h"
#include "game/core/EventBus.h"
#include "game/items/ILiftable.h"
#include "game/items/Item.h"
#include "support/GameTest.h"

namespace weapontests {

// A plain item that remembers every damage call it gets.
class DamageProbe : public game::Item {
public:
    struct Call {
        glm::vec2 point;
        ka::Collider* collider;
        glm::vec2 source;
    };
    std::vector<Call> gun, tnt, fire;

    bool IsActive() const override { return false; }
    bool IsRotationActive() const override { return false; }
    void Activate() override {}
    void GetDamageFromGun(glm::vec2 point, ka::Collider* collider, glm::vec2 raycastSource) override {
        gun.push_back({point, collider, raycastSource});
    }
    void GetDamageFromTNT(glm::vec2 positionTNT, ka::Collider* collider) override {
        tnt.push_back({positionTNT, collider, positionTNT});
    }
    void GetDamageFromFire(glm::vec2 point, ka::Collider* collider) override { fire.push_back({point, collider, point}); }
};

// Someone holding a weapon, as a ragdoll would, with limbs of its own.
class Holder : public ka::Component, public game::ILiftable {
public:
    int deleted = 0;
    void DeleteClaimObject() override { ++deleted; }
};

// A holder with limbs: floating boxes of a quarter unit, one at each point.
struct Hands {
    Holder* holder = nullptr;
    std::vector<game::Muscle> limbs;
    std::vector<game::Muscle*> muscles;

    Hands(ka::Engine& engine, const std::vector<glm::vec2>& at) : limbs(at.size()) {
        ka::SceneObject* body = engine.CreateObject("Holder");
        holder = body->AddComponent<Holder>();
        for (size_t i = 0; i < at.size(); ++i) {
            ka::SceneObject* limb = engine.CreateObject("Limb", body);
            limb->GetTransform().SetPosition({at[i], 0});
            limb->GetTransform().SetLocalScale({0.25f, 0.25f, 1});
            limbs[i].Body = limb->AddComponent<ka::RigidBody>();
            limbs[i].Body->GravityScale = 0;
            limbs[i].Collider = limb->AddComponent<ka::BoxCollider>();
            muscles.push_back(&limbs[i]);
        }
    }
};

class WeaponsFixture : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/weapons/assets"; }
    void TestTypes(ka::TypeRegistry& types) const override {
        ka::RegisterComponent<DamageProbe, game::Item>(types, "DamageProbe");
        ka::RegisterComponent<Holder, ka::Component>(types, "Holder");
    }
    void SetUp() override {
        GameTest::SetUp();
        Load("Range");
        // The bus goes with this test's engine, and the listener with it.
        game::EventBus::Of(Context()).OnDestroySceneObject.Add([this](ka::SceneObject& o) { announced.push_back(o.Name()); });
    }

    template <class T>
    T* SpawnAs(const std::string& name, glm::vec2 at, float rotation = 0) {
        ka::SceneObject* object = Spawn(name, at, rotation);
        T* item = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // A box of one unit with a body (unless static) and a probe on it, floating where it is put.
    DamageProbe* Probe(glm::vec2 at, bool withBody = true, float mass = 1) {
        ka::SceneObject* object = Context().CreateObject("Probe");
        object->GetTransform().SetPosition({at, 0});
        if (withBody) {
            auto* body = object->AddComponent<ka::RigidBody>();
            body->Mass = mass;
            body->GravityScale = 0;
        }
        object->AddComponent<ka::BoxCollider>();
        return object->AddComponent<DamageProbe>();
    }

    static ka::RigidBody& BodyOf(const game::Item& item) { return *item.GetComponent<ka::RigidBody>(); }
    static glm::vec2 Momentum(const game::Item& item) {
        const ka::RigidBody& body = BodyOf(item);
        return body.Velocity() * body.GetMass();
    }
    void Pause() { runtime->Physics().SetMode(ka::SimulationMode::Script); }
    // What a blast or a burst leaves of an item until it goes: out of the world and out of sight.
    static bool OutOfTheWorld(const game::Item& item) {
        return !item.GetComponent<ka::SpriteRenderer>()->Visible && !item.GetComponent<ka::RigidBody>()->Simulated &&
               !item.GetComponent<ka::Collider>()->Enabled();
    }

    // The names of the objects whose end was announced on the bus, in order.
    std::vector<std::string> announced;
};

}  // namespace weapontests
