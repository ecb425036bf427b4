// Each machine's loop sounds while it is on, and its pitch rises with the power it is set to.
#include "engine/audio/AudioSource.h"
#include "MachinesFixture.h"

namespace {

using machinetests::MachinesFixture;

class MachineSound : public MachinesFixture {};

TEST_F(MachineSound, TheLoopPlaysWhileOnAndRisesWithThePower) {
    for (const char* name : {"Car", "MotorWheel", "Propeller", "JetEngine"}) {
        game::Item& machine = Machine<game::Item>(name, {-10, 2});
        const ka::AudioSource& audio = *machine.GetComponent<ka::AudioSource>();
        EXPECT_FALSE(audio.IsPlaying()) << name << " is quiet while off";

        machine.Activate();
        // Execute opens the slider and OnCancelSlider closes it, so both pitches are read within
        // one opening.
        Power(machine).Execute();
        Power(machine).OnChangeSlider(0.2f);
        EXPECT_TRUE(audio.IsPlaying()) << name;
        EXPECT_TRUE(audio.Loop) << name;
        // Copied, because audio refers to the live component and its pitch changes with the next
        // slider move.
        const float low = audio.Pitch;
        Power(machine).OnChangeSlider(1);
        EXPECT_GT(audio.Pitch, low) << name << ": more power, a higher note";
        Power(machine).OnCancelSlider();

        // Activate is a toggle: the same call that switched the machine on now switches it off.
        machine.Activate();
        EXPECT_FALSE(audio.IsPlaying()) << name << " falls quiet when switched off";
        // The frame after Delete clears the place, since the next machine spawns at the same
        // point.
        machine.Delete();
        Frames(1);
    }
}

}  // namespace
