// The "Power" slider of the wheeled machines on real cars and motor wheels: the speed it sets and
// its sign from the facing, accept and cancel, the switch, and what a slider from outside may do.
#include <cmath>
#include <limits>

#include "support/LogCapture.h"
#include "game/machines/CarItem.h"
#include "game/machines/MechanismWheelItem.h"
#include "MachinesFixture.h"
#include "support/LiveRef.h"

namespace {

using game::CarItem;
using game::MechanismWheelItem;
using machinetests::MachinesFixture;

class WheelPower : public MachinesFixture {
protected:
    // The speed is signed, negative being clockwise. The torque is checked along with it because
    // the slider may change how fast the wheels turn, but not how strongly they are driven.
    void ExpectWheels(const CarItem& car, float speed, const char* why) {
        for (const char* axle : {"Axle1", "Axle2"}) {
            EXPECT_FLOAT_EQ(Joint(car, axle).MotorSpeed, speed) << axle << ": " << why;
            EXPECT_FLOAT_EQ(Joint(car, axle).MaxMotorTorque, 10000) << axle;
        }
    }
};

TEST_F(WheelPower, TheSliderSetsAFractionOfTheTopSpeedSignedByTheFacingAndAcceptKeepsIt) {
    for (const bool mirrored : {false, true}) {
        // The first car stays in the scene, so the mirrored one spawns four units to its left.
        CarItem& car = Machine<CarItem>("Car500", {mirrored ? -14.0f : -10.0f, 1});
        if (mirrored) car.Flip();
        game::ICommand& power = Power(car);
        EXPECT_EQ(power.UIName(), "Power");
        EXPECT_TRUE(power.IsSliderCommand());
        EXPECT_FLOAT_EQ(power.Value(), 0.3f) << "a new car's slider opens at its template speed, 150 of 500";

        power.Execute();
        // 0.4 of the top speed of 500 is 200, which is negative for a car that is not mirrored.
        power.OnChangeSlider(0.4f);
        ExpectWheels(car, mirrored ? 200 : -200, mirrored ? "mirrored, forwards is counterclockwise" : "forwards is clockwise");
        power.OnAcceptSlider();
        ExpectWheels(car, mirrored ? 200 : -200, "accepted");
        EXPECT_FLOAT_EQ(power.Value(), 0.4f) << "the slider reopens where it was left";
    }
}

TEST_F(WheelPower, CancelRestoresTheSignedSpeedAtTheOpeningAndAcceptUnmovedAppliesTheLastChange) {
    CarItem& car = Machine<CarItem>("Car500", {-10, 1});
    game::ICommand& power = Power(car);

    power.Execute();
    power.OnAcceptSlider();
    ExpectWheels(car, 0, "never moved: the last change is none, so the wheels stop");
    EXPECT_FLOAT_EQ(power.Value(), 0);

    power.Execute();
    // 0.8 of 500 gives -400 before the flip and +400 after it.
    power.OnChangeSlider(0.8f);
    power.OnAcceptSlider();
    car.Flip();  // wheels now turn at +400, the other way
    ExpectWheels(car, 400, "a flip reverses the wheels");

    power.Execute();
    // Two previews, so that cancel has to return to the speed at the opening and not merely to the
    // one before the last change.
    power.OnChangeSlider(0.1f);
    power.OnChangeSlider(0.6f);
    power.OnCancelSlider();
    ExpectWheels(car, 400, "cancel puts back the speed of the opening, sign and all");
    // A preview moves the wheels but not the stored position; that is written on accept, so it
    // still holds the 0.8 accepted before the flip.
    EXPECT_FLOAT_EQ(power.Value(), 0.8f) << "cancel leaves the stored position";
}

TEST_F(WheelPower, TheMotorsFollowTheSwitchWhateverTheSliderDoes) {
    testsupport::LiveRef<MechanismWheelItem> wheel = &Machine<MechanismWheelItem>("MotorWheel", {-10, 1});
    testsupport::LiveRef<ka::WheelJoint> joint = &Joint(*wheel, "Axle");
    EXPECT_FALSE(wheel->_isActivate);
    EXPECT_FALSE(joint->UseMotor) << "a motor wheel comes out switched off";

    game::ICommand& power = Power(*wheel);
    power.Execute();
    // The full position on an unmirrored wheel asks for the top speed clockwise, hence the minus
    // sign in the checks that follow.
    power.OnChangeSlider(1);
    power.OnAcceptSlider();
    EXPECT_FLOAT_EQ(joint->MotorSpeed, -wheel->MaxMotorSpeed());
    EXPECT_FALSE(joint->UseMotor) << "a speed set while off is kept, not driven";

    wheel->Activate();
    EXPECT_TRUE(joint->UseMotor);
    EXPECT_FLOAT_EQ(joint->MotorSpeed, -wheel->MaxMotorSpeed()) << "switching on drives at the stored speed";
    // The joint needs time to bring the wheel up to speed, so half a second has to yield only more
    // than half of the top speed. Negative is clockwise here too.
    Seconds(0.5f);
    EXPECT_LT(Body(*wheel, "Wheel").AngularVelocity(), -0.5f * wheel->MaxMotorSpeed()) << "and the wheel turns clockwise";

    wheel->Activate();
    EXPECT_FALSE(joint->UseMotor);
    EXPECT_FLOAT_EQ(joint->MotorSpeed, -wheel->MaxMotorSpeed()) << "switching off keeps the speed";
}

// A slider position from a scenario or a call from data is clamped and logged, never driven raw.
TEST_F(WheelPower, ASliderOutsideZeroToOneIsClampedAndLogged) {
    CarItem& car = Machine<CarItem>("Car500", {-10, 1});
    game::ICommand& power = Power(car);
    const testsupport::LogCapture log;
    struct Case {
        float slider;
        float speed;
    };
    // 1.7 and infinity clamp to 1 and so to -500, while -0.5 clamps to 0. A NaN compares false
    // with both limits, so comparisons alone would let it through; it has to end at 0 as well.
    for (const Case c : {Case{1.7f, -500}, Case{-0.5f, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                         Case{std::numeric_limits<float>::infinity(), -500}}) {
        power.Execute();
        power.OnChangeSlider(c.slider);
        power.OnAcceptSlider();
        ExpectWheels(car, c.speed, "clamped");
        // These bounds also fail for a NaN, so a bad position cannot stay behind in the stored
        // value.
        EXPECT_GE(power.Value(), 0);
        EXPECT_LE(power.Value(), 1);
        EXPECT_NE(log.Errors().find("outside 0..1"), std::string::npos) << c.slider;
    }
}

}  // namespace
