// Freezing a wheeled machine holds the machine and every wheel where they are, even with the motors
// driving, and freezing it again lets all of them fall together.
#include <string>
#include <vector>

#include "MachinesFixture.h"

namespace {

using machinetests::MachinesFixture;

class MachineFreeze : public MachinesFixture {};

TEST_F(MachineFreeze, FreezingHoldsTheMachineAndEveryWheelAndFreezingAgainDropsThemAll) {
    struct Case {
        const char* name;
        std::vector<std::string> parts;  // "" is the machine's own body
    };
    for (const Case& c : {Case{"Car", {"", "Wheel1", "Wheel2"}}, Case{"MotorWheel", {"", "Wheel"}}}) {
        SCOPED_TRACE(c.name);
        game::Item& machine = Machine<game::Item>(c.name, {-10, 6});
        Seconds(0.3f);  // falling
        machine.Freeze();
        machine.Activate();  // the motors on: a frozen wheel still goes nowhere
        std::vector<glm::vec2> held;
        for (const std::string& part : c.parts) held.push_back(Body(machine, part).Position());
        Seconds(0.5f);
        for (size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_LT(glm::distance(Body(machine, c.parts[i]).Position(), held[i]), 1e-3f) << "part '" << c.parts[i] << "'";

        machine.Freeze();
        Seconds(0.2f);
        for (const std::string& part : c.parts)
            EXPECT_LT(Body(machine, part).Velocity().y, -0.5f) << "part '" << part << "' falls again";
        machine.Delete();
        Frames(1);
    }
}

}  // namespace
