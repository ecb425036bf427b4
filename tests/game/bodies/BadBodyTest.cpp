#include <string>

#include "engine/core/reflection/LoadError.h"
#include "engine/data/Template.h"
#include "BodiesFixture.h"

namespace {

using bodytests::BodiesFixture;

class BadBody : public BodiesFixture {};

// Each template breaks one thing a ragdoll needs; loading refuses it and names the file and limb.
TEST_F(BadBody, ABodyThatCannotHoldTogetherIsRefusedAtLoadNamingTheFileAndTheLimb) {
    struct Case {
        const char* name;
        const char* limb;  // the limb's path in the message, or "" when it is the whole set
        const char* says;
    };
    for (const Case c : {Case{"NoCenter", "", "no limb is named \"BodyCenter\""},
                         Case{"HingeOutside", "HingeOutside/Head", "a body outside the ragdoll"},
                         Case{"PartSprite", "PartSprite/Head", "covers only part of its texture"},
                         // a limb other than the root hanging from nothing would fall off at the first step
                         Case{"NoHinge", "NoHinge/Head", "has no hinge to its parent limb"}}) {
        try {
            ka::TemplateLibrary::Of(Context()).Get(c.name);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const ka::LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string("templates/") + c.name + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.limb), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        EXPECT_EQ(ka::Instantiate(Context(), c.name, {0, 0}, 0), nullptr) << c.name;
    }
}

}  // namespace
