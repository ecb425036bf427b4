#pragma once
// The shipped play map (flat ground, its top at y = 0, and the ramp right of x = 10) under a
// camera, with helpers to reach a machine's wheels and its "Power" command.
#include <string>

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"
#include "game/items/ICommand.h"
#include "game/items/Item.h"
#include "support/GameTest.h"

namespace machinetests {

class MachinesFixture : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/machines/assets"; }
    void SetUp() override {
        GameTest::SetUp();
        Load("MachineYard");
    }

    // Spawned and started (its command exists from its first frame).
    template <class T>
    T& Machine(const std::string& name, glm::vec2 at) {
        ka::SceneObject* object = Spawn(name, at);
        const ka::Ref<T> machine = object ? object->GetComponent<T>() : nullptr;
        if (!machine) throw std::runtime_error(name + " did not spawn as expected");
        Frames(1);
        if (!machine) throw std::runtime_error(name + " was destroyed in its first frame");
        return *machine;
    }
    static game::ICommand& Power(const game::Item& item) { return *item.AdditionalCommand().at(0); }
    static ka::WheelJoint& Joint(const game::Item& item, const std::string& axle) {
        return *item.Object().Find(axle)->GetComponent<ka::WheelJoint>();
    }
    static ka::RigidBody& Body(const game::Item& item, const std::string& path = "") {
        return *(path.empty() ? &item.Object() : item.Object().Find(path))->GetComponent<ka::RigidBody>();
    }
};

}  // namespace machinetests
