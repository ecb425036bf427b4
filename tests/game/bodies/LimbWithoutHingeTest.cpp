// A limb other than the root that hangs from nothing would fall off the body at its first step;
// loading refuses the whole body instead, naming the file and the limb.
#include <string>

#include "engine/core/reflection/LoadError.h"
#include "engine/data/Template.h"
#include "BodiesFixture.h"

namespace {

using bodytests::BodiesFixture;

class BadLimb : public BodiesFixture {};

TEST_F(BadLimb, ALimbWithoutAHingeIsRefusedNamingTheFileAndTheLimb) {
    try {
        ka::TemplateLibrary::Of(Context()).Get("NoHinge");
        ADD_FAILURE() << "a head with no hinge was taken";
    } catch (const ka::LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("templates/NoHinge.json"), std::string::npos) << message;
        EXPECT_NE(message.find("NoHinge/Head"), std::string::npos) << message;
        EXPECT_NE(message.find("has no hinge to its parent limb"), std::string::npos) << message;
    }
    EXPECT_EQ(ka::Instantiate(Context(), "NoHinge", {0, 0}, 0), nullptr) << "nothing is built half-way";
}

}  // namespace
