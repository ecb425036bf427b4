// The hum's note tells the power: from 0.6 switched on at none to 1.6 at full, in a straight line,
// the same for every machine.
#include "engine/audio/AudioSource.h"
#include "MachinesFixture.h"

namespace {

using machinetests::MachinesFixture;

class MachineHumPitch : public MachinesFixture {};

TEST_F(MachineHumPitch, ThePitchRunsFromSixTenthsAtNoPowerToOneAndSixTenthsAtFull) {
    for (const char* name : {"Car", "MotorWheel", "Propeller", "JetEngine"}) {
        SCOPED_TRACE(name);
        game::Item& machine = Machine<game::Item>(name, {-10, 2});
        const ka::AudioSource& audio = *machine.GetComponent<ka::AudioSource>();
        machine.Activate();
        Power(machine).Execute();
        for (const float power : {0.0f, 0.5f, 1.0f}) {
            Power(machine).OnChangeSlider(power);
            EXPECT_NEAR(audio.Pitch, 0.6f + power, 1e-4f) << "at power " << power;
        }
        Power(machine).OnCancelSlider();
        machine.Delete();
        Frames(1);
    }
}

}  // namespace
