// A machine whose wheel joint hangs from a wheel instead of the machine, that lacks a part of a
// wheel, or that pushes backwards cannot drive as it says; loading refuses it, naming the file and
// the field.
#include "MachinesFixture.h"
#include "support/RefusedAtLoad.h"

namespace {

using machinetests::MachinesFixture;

class MachineParts : public MachinesFixture {};

TEST_F(MachineParts, AJointOnAnotherBodyAMissingWheelPartOrANegativeForceIsRefused) {
    struct Case {
        const char* name;
        const char* field;
        const char* says;
    };
    for (const Case c : {Case{"WheelJointOnAWheel", "_wheel1", "must hold the machine's own body"},
                         Case{"CarWithoutAWheelSprite", "_wheel2", "each wheel's joint, body, collider and sprite"},
                         Case{"BackwardsPropeller", "_force", "expected a number from 0"}})
        testsupport::ExpectRefusedAtLoad(Context(), c.name, {c.field, c.says});
}

}  // namespace
