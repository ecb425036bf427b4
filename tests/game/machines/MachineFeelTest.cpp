// How the machines feel on the play map: a car drives steadily the way it faces and climbs the
// ramp, and a propeller lifts a crate resting on it at full power but not at none.
#include <algorithm>
#include <cmath>

#include "game/machines/CarItem.h"
#include "game/machines/PropellerMechanismItem.h"
#include "MachinesFixture.h"
#include "support/LiveRef.h"

namespace {

using game::CarItem;
using machinetests::MachinesFixture;

class MachineFeel : public MachinesFixture {
protected:
    void SetUp() override {
        MachinesFixture::SetUp();
        // The map's own props stand on the flat; these drives want a clear road.
        for (const char* prop : {"Crate", "CrateBig", "Barrel", "Tyre", "Brick"}) Context().Find("Map/" + std::string(prop))->Destroy();
        Frames(1);
    }
    // Returns a car already under power. Any flip comes before the settling second, so the springs
    // come to rest in the facing that is driven. Power goes through the same steps as in the menu:
    // Execute begins the setting, the slider gives a value, accepting ends it, and only then is
    // the car activated.
    CarItem& Driving(glm::vec2 at, bool mirrored, float power) {
        CarItem& car = Machine<CarItem>("Car", at);
        if (mirrored) car.Flip();
        Seconds(1);  // settled on its springs
        Power(car).Execute();
        Power(car).OnChangeSlider(power);
        Power(car).OnAcceptSlider();
        car.Activate();
        return car;
    }
    float X(const CarItem& car) const { return car.GetTransform().Position2D().x; }
};

TEST_F(MachineFeel, ACarAtHalfPowerTravelsASteadyDistanceEachSecondTheWayItFaces) {
    for (const bool mirrored : {false, true}) {
        // The mirrored car starts at -4 and heads left, the other starts at -17 and heads right,
        // so both have open road ahead.
        CarItem& car = Driving({mirrored ? -4.0f : -17.0f, 0.8f}, mirrored, 0.5f);
        Seconds(1);  // up to speed
        const float at1 = X(car);
        Seconds(1);
        const float at2 = X(car);
        Seconds(1);
        const float at3 = X(car);
        const float sign = mirrored ? -1.0f : 1.0f;
        // The sign turns distance travelled forwards into a positive number: a mirrored car going
        // from -6 to -9 gives -1 * -3 = 3.
        const float first = sign * (at2 - at1), second = sign * (at3 - at2);
        EXPECT_GT(first, 2) << (mirrored ? "mirrored" : "facing its template's way") << ": it drives forwards";
        EXPECT_NEAR(second, first, first * 0.1f) << "at a steady pace";
        EXPECT_NEAR(std::remainder(car.GetTransform().Angle(), 360.0f), 0, 5) << "on its wheels";
        // The car is removed before the next pass so that it cannot stand in the other one's way.
        car.Delete();
        Frames(1);
    }
}

TEST_F(MachineFeel, ACarClimbsTheRamp) {
    CarItem& car = Driving({3, 0.8f}, false, 0.5f);
    const float flat = car.GetTransform().Position2D().y;
    float highest = flat;
    bool overTop = false;
    for (int frame = 0; frame < 360; ++frame) {
        Frames(1);
        const glm::vec2 at = car.GetTransform().Position2D();
        highest = std::max(highest, at.y);
        // Once set, the flag stays set, because the car may have driven past the top by the last
        // frame.
        overTop = overTop || (at.x > 15 && at.x < 17);
        // Tilt is checked in each frame, so a car that tips and rights itself on the way still
        // fails.
        EXPECT_LT(std::fabs(std::remainder(car.GetTransform().Angle(), 360.0f)), 30) << "it never tips over";
    }
    EXPECT_TRUE(overTop) << "it reached the level top";
    // Asking for 0.5 out of a rise of 0.625 leaves 0.125 for the springs to give.
    EXPECT_GT(highest, flat + 0.5f) << "riding on the top, 0.625 above the ground";
}

TEST_F(MachineFeel, APropellerUnderACrateLiftsItAtFullPowerAndNotAtNone) {
    for (const float power : {1.0f, 0.0f}) {
        auto& propeller = Machine<game::PropellerMechanismItem>("Propeller", {-8, 0.19f});
        testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {-8, 0.9f});
        Seconds(1);
        // Measured after the crate has dropped onto the propeller, so the lift below does not
        // include that fall.
        const float resting = crate->GetTransform().Position2D().y;
        Power(propeller).Execute();
        Power(propeller).OnChangeSlider(power);
        Power(propeller).OnAcceptSlider();
        propeller.Activate();
        Seconds(1);
        const float lift = crate->GetTransform().Position2D().y - resting;
        if (power > 0) {
            EXPECT_GT(lift, 1) << "full power lifts the crate";
        } else {
            EXPECT_NEAR(lift, 0, 0.02f) << "no power leaves it resting";
        }
        propeller.Delete();
        crate->Destroy();
        Frames(1);
    }
}

}  // namespace
