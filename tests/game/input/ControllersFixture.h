#pragma once
#include "engine/core/reflection/Register.h"
#include "game/items/Item.h"
#include "support/GameTest.h"

namespace game {

// A plain item for the controller tests; whether it aims and activates is the template's choice.
class ControllerTestItem : public Item {
public:
    bool Aims = false;
    bool Activates = false;
    int Activations = 0;

    bool IsActive() const override { return Activates; }
    bool IsRotationActive() const override { return Aims; }
    void Activate() override { ++Activations; }

    static void Declare(ka::Fields<ControllerTestItem>& f) {
        f.Field("Aims", &ControllerTestItem::Aims).Field("Activates", &ControllerTestItem::Activates);
    }
};

// The controllers' test scene: a main camera with its controller, the router with the grab, select
// and spawn controllers, a canvas with the selection box, and a floor.
class ControllersTest : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/input/assets"; }
    // The test scene's crates and guns are ControllerTestItems.
    void TestTypes(ka::TypeRegistry& types) const override {
        ka::RegisterComponent<ControllerTestItem, Item>(types, "ControllerTestItem");
    }

    void SetUp() override {
        GameTest::SetUp();
        Load("ControllersTest");
        Frames(2);
    }
};

}  // namespace game
