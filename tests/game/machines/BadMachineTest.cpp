// A machine template that cannot work is refused when it loads, naming the file and the field.
#include "MachinesFixture.h"
#include "support/RefusedAtLoad.h"

namespace {

using machinetests::MachinesFixture;

class BadMachine : public MachinesFixture {};

TEST_F(BadMachine, AMachineThatCannotDriveAsItSaysIsRefusedNamingTheFileAndField) {
    // One row is a broken template, the field the refusal must name and a piece of the text it
    // must contain.
    struct Case {
        const char* name;
        const char* field;
        const char* says;
    };
    // The text is checked as well as the field because one field can be refused for different
    // reasons: _wheel1 fails in WheelToWorld for lying outside the machine, but in
    // WheelJointOnAWheel for a joint that does not hold the machine's own body.
    for (const Case c : {Case{"WheelToWorld", "_wheel1", "inside the machine"},
                         Case{"WheelOutside", "_wheel2", "inside the machine"},
                         Case{"BackwardsCar", "_maxMotorSpeed", "expected a number from 0"},
                         Case{"BackwardsWheel", "_maxMotorSpeed", "expected a number from 0"},
                         Case{"BackwardsJet", "_maxForce", "expected a number from 0"},
                         Case{"WheelJointOnAWheel", "_wheel1", "must hold the machine's own body"},
                         Case{"CarWithoutAWheelSprite", "_wheel2", "each wheel's joint, body, collider and sprite"},
                         Case{"BackwardsPropeller", "_force", "expected a number from 0"}})
        testsupport::ExpectRefusedAtLoad(Context(), c.name, {c.field, c.says});
}

}  // namespace
