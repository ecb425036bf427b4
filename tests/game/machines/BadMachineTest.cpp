// A machine template that cannot work is refused when it loads, naming the file and the field.
#include <string>

#include "engine/core/LoadError.h"
#include "engine/data/Template.h"
#include "MachinesFixture.h"

namespace {

using machinetests::MachinesFixture;

class BadMachine : public MachinesFixture {};

TEST_F(BadMachine, AWheelOutsideTheMachineOrANegativeMaximumIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* name;
        const char* field;
        const char* says;
    };
    for (const Case c : {Case{"WheelToWorld", "_wheel1", "inside the machine"},
                         Case{"WheelOutside", "_wheel2", "inside the machine"},
                         Case{"BackwardsCar", "_maxMotorSpeed", "expected a number from 0"},
                         Case{"BackwardsWheel", "_maxMotorSpeed", "expected a number from 0"},
                         Case{"BackwardsJet", "_maxForce", "expected a number from 0"}}) {
        try {
            ka::TemplateLibrary::Of(Context()).Get(c.name);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const ka::LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("templates/") + c.name + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        EXPECT_EQ(ka::Instantiate(Context(), c.name, {0, 0}, 0), nullptr) << c.name;
    }
}

}  // namespace
