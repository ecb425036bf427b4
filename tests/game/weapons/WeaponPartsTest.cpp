// A mine with nothing to set it off and a flamethrower with no flame to show would load and then
// do nothing; loading refuses them instead, naming the file and what is missing.
#include <string>

#include "engine/core/reflection/LoadError.h"
#include "engine/data/Template.h"
#include "WeaponsFixture.h"

namespace {

using weapontests::WeaponsFixture;

class WeaponParts : public WeaponsFixture {};

TEST_F(WeaponParts, AMineWithoutATriggerOrAFlamethrowerWithoutItsFlameIsRefusedAtLoad) {
    struct Case {
        const char* name;
        const char* where;
        const char* says;
    };
    // The mine keeps its plate's collider, only not as a trigger: a solid part is no region.
    for (const Case c : {Case{"BadMineNoTrigger", "components[4]", "trigger collider"},
                         Case{"BadFlamerNoFlame", "components[4]._fire", "needs its flame"}}) {
        SCOPED_TRACE(c.name);
        try {
            ka::TemplateLibrary::Of(Context()).Get(c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ka::LoadError& e) {
            EXPECT_EQ(e.File(), std::string("templates/") + c.name + ".json");
            EXPECT_EQ(e.Where().rfind(c.where, 0), 0u) << e.Where();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(ka::Instantiate(Context(), c.name, {0, 2}, 0), nullptr) << "nothing is built half-way";
    }
}

}  // namespace
