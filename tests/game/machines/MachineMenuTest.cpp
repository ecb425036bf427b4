// The machines in the real play scene under real fingers: the inventory offers them, and a car's
// power is set and switched on from its item menu.
#include "engine/physics/WheelJoint.h"
#include "engine/ui/Slider.h"
#include "game/machines/CarItem.h"
#include "game/ui/ItemUI.h"
#include "game/ui/PlayFixture.h"
#include "support/LiveRef.h"

namespace {

class MachineMenu : public testsupport::PlayFixture {
protected:
    void Press(const std::string& button) {
        TapElement("ItemMenu/" + button);
        Seconds(0.4f);  // past the double-tap window
    }
};

TEST_F(MachineMenu, TheMachinesPageOffersEveryMachine) {
    for (const char* name : {"Car", "MotorWheel", "Propeller", "JetEngine"}) {
        ka::SceneObject* card = Find(std::string("PlayScreen/Inventory/Scroll/Pages/Machines/") + name);
        ASSERT_NE(card, nullptr) << name;
        EXPECT_EQ(card->GetComponent<game::ItemUI>()->Template(), name);
        // The card only carries a template name; spawning that name shows that it leads to a real
        // object.
        EXPECT_NE(Spawn(name, {-10, 3}), nullptr) << name;
    }
}

TEST_F(MachineMenu, ADoubleTapOnACarSetsItsPowerWithTheSliderAndActivateDrivesIt) {
    ka::SceneObject* object = Spawn("Car", {-12, 0.8f});
    testsupport::LiveRef<game::CarItem> car = object->GetComponent<game::CarItem>();
    Seconds(1);
    // Taken once the car has settled: it is where the fingers tap and also the start from which
    // the drive is measured.
    const glm::vec2 at = car->GetTransform().Position2D();
    // Two taps with no wait between them count as a double tap, which opens the menu; Press waits
    // after its tap so that two buttons in a row do not.
    Tap(ScreenOf(at));
    Tap(ScreenOf(at));
    ASSERT_TRUE(Screen("ItemMenu/Menu").ActiveInHierarchy());

    Press("Menu/Commands/Power");
    ASSERT_TRUE(Screen("ItemMenu/SliderMenu").ActiveInHierarchy());
    const auto corners = Rect("ItemMenu/SliderMenu/Slider").GetScreenCorners();
    const glm::vec2 from = Centre("ItemMenu/SliderMenu/Slider");
    // A mix of 1.0 is exactly the right edge of the slider; 0.5 would be its middle and leave the
    // finger where it began.
    Drag(from, {glm::mix(corners[0].x, corners[2].x, 1.0f), from.y});
    Release();
    Press("SliderMenu/Accept");
    // The joint has its speed as soon as the slider is accepted, before Activate. It is negative
    // because rolling to the right is a clockwise turn, and positive angles run anticlockwise.
    const float speed = car->Object().Find("Axle1")->GetComponent<ka::WheelJoint>()->MotorSpeed;
    EXPECT_FLOAT_EQ(speed, -car->MaxMotorSpeed()) << "the slider at its right end is full power forwards";

    Press("Menu/Activate");
    EXPECT_TRUE(car->_isActivate);
    Seconds(1);
    EXPECT_GT(car->GetTransform().Position2D().x, at.x + 2) << "and it drives off to the right";
}

}  // namespace
