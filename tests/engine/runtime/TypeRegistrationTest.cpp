// Component types come from each module's registration function; names in data cannot collide.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/physics/RigidBody.h"

namespace ka {
namespace {

// Its single declared field lets a test see whether a repeated registration adds fields twice.
class Winch : public Component {
public:
    float Pull = 1;
    static void Declare(Fields<Winch>& f) { f.Field("Pull", &Winch::Pull); }
};

namespace mod {
// Shares its short name with the outer class but is a separate type with its own typeid, so both
// can be offered under "Winch".
class Winch : public Component {};
}  // namespace mod

// Hands back the text of the std::logic_error that the registration throws. Any other exception
// passes through and fails the calling test.
std::string RefusalOf(const std::function<void()>& registration) {
    try {
        registration();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(TypeRegistration, TwoTypesUnderOneNameAreRefusedWithBothNamed) {
    TypeRegistry types;
    RegisterComponent<Winch, Component>(types, "Winch");
    const std::string clash = RefusalOf([&] { RegisterComponent<mod::Winch, Component>(types, "Winch"); });
    EXPECT_NE(clash.find("\"Winch\""), std::string::npos) << clash;
    // The type already registered is named first and the newcomer second, both with their
    // namespaces, since the short names are the same.
    EXPECT_NE(clash.find("ka::(anonymous namespace)::Winch and ka::(anonymous namespace)::mod::Winch"), std::string::npos)
        << clash;
    // The reverse clash: one type under two names. It is refused too, so a type has a single name
    // in the registry.
    const std::string twice = RefusalOf([&] { RegisterComponent<Winch, Component>(types, "Hoist"); });
    EXPECT_NE(twice.find("as \"Winch\" and as \"Hoist\""), std::string::npos) << twice;
    EXPECT_EQ(types.Find("Hoist"), nullptr);
    EXPECT_EQ(types.Find(typeid(mod::Winch)), nullptr) << "a refused type is not half-added";

    // The same type under the same name is accepted. The call is made directly, so a throw would
    // fail the test, and fields appended again would make the count 2.
    RegisterComponent<Winch, Component>(types, "Winch");
    EXPECT_EQ(types.Find("Winch")->fields.size(), 1u) << "adding the same type again changes nothing";
}

TEST(TypeRegistration, EveryModuleRegistersIntoAFreshRegistryAndAgainWithoutClashing) {
    TypeRegistry types;
    RegisterEngineTypes(types);
    const size_t count = types.All().size();
    RegisterEngineTypes(types);
    EXPECT_EQ(types.All().size(), count);
    for (const char* name : {"RigidBody", "HingeJoint", "SpriteRenderer", "Camera", "Button", "Text", "AudioSource",
                             "Animator", "VideoPlayer"})
        EXPECT_NE(types.Find(name), nullptr) << name;
    EXPECT_EQ(types.Find("HingeJoint")->Base()->name, "Joint");
    EXPECT_NE(types.Find("BoxCollider")->FindField("Friction"), nullptr) << "fields of the base are found";
}

TEST(TypeRegistration, AClashStopsTheRuntimeAtStartUp) {
    RuntimeOptions options;
    options.headless = true;
    // The message expected below has the engine's RigidBody first, as the type already present, so
    // the engine's types must be registered before this callback runs.
    options.gameTypes = [](TypeRegistry& types) { RegisterComponent<Winch, Component>(types, "RigidBody"); };
    try {
        Runtime runtime(options);
        ADD_FAILURE() << "the runtime started with two types named RigidBody";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("ka::RigidBody and ka::(anonymous namespace)::Winch"), std::string::npos)
            << e.what();
    }
}

// docs/components.md is the game's own listing; it must say what the code says.
TEST(TypeRegistration, TheComponentsDocumentIsCurrent) {
    const std::string command = std::string(KA_KNOCKABOUT_EXE) + " --list-types";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listed;
    char buffer[4096];
    // The buffer has no terminating NUL, so exactly the n bytes read are appended. A count of 0
    // ends the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) listed.append(buffer, n);
    // Closing waits for the program and yields its status, so a listing cut short by a failed run
    // is not compared.
    ASSERT_EQ(::pclose(pipe), 0);
    std::ostringstream documented;
    documented << std::ifstream(KA_TEST_DIR "/../docs/components.md", std::ios::binary).rdbuf();
    EXPECT_NE(listed.find("## RigidBody"), std::string::npos);
    EXPECT_NE(listed.find("## InputController"), std::string::npos) << "the game's types are listed too";
    // The comparison is made inside EXPECT_TRUE, so a mismatch prints this message and not both
    // whole texts.
    EXPECT_TRUE(listed == documented.str()) << "docs/components.md is out of date: run make docs";
}

}  // namespace
}  // namespace ka
