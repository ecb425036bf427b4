/*
 * Runs a table of faulty weapon templates through the template library and checks how each one is
 * refused. Every case goes through the same two steps: a direct load that must throw a LoadError
 * with the right file, path and wording, then an instantiation that must give null.
 */
#include <string>
#include <vector>

#include "engine/core/reflection/LoadError.h"
#include "engine/data/Template.h"
#include "WeaponsFixture.h"

namespace {

using weapontests::WeaponsFixture;

class WeaponDataTest : public WeaponsFixture {};

// Each of these is a shipped weapon with one mistake; loading names the file and the field.
TEST_F(WeaponDataTest, MistakesInAWeaponsTemplateAreRefusedAtLoadNamingTheFileAndTheField) {
    struct Case {
        const char* name;
        // Compared whole, so moving a component within its template changes the path expected
        // here.
        const char* where;
        // Only a fragment of the message, so the wording around it may change freely.
        const char* says;
    };
    const std::vector<Case> cases{
        {"BadZeroRadius", "components[4]._radiusExplosion", "radius above 0"},
        {"BadNegativeRadius", "components[4]._radiusExplosion", "radius above 0"},
        {"BadNegativeDelay", "components[4]._timeExplosion", "0 seconds or more"},
        {"BadNoTrail", "components[4]._bulletTrail", "bullet trail"},
        {"BadNoFlash", "components[4]._flash", "muzzle flash"},
        {"BadTNTNoCollider", "components[3]", "collider"},
        {"BadGunNoCollider", "components[3]", "collider"},
        {"BadFlamerNoNozzle", "components[4]._shotPlace", "nozzle"},
        {"BadFlamerZeroPause", "components[4]._timePerDamage", "above 0 seconds"},
        {"BadFireworkNegativeTime", "components[4]._timeExplosion", "0 seconds or more"},
        // A solid plate is no region to set a mine off; a flamethrower with no flame shows nothing.
        {"BadMineNoTrigger", "components[4]", "trigger collider"},
        {"BadFlamerNoFlame", "components[4]._fire", "needs its flame"},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line is the failure; ADD_FAILURE doesn't stop the test, so the
            // remaining cases still run.
            ka::TemplateLibrary::Of(Context()).Get(c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ka::LoadError& e) {
            EXPECT_EQ(e.File(), std::string("templates/") + c.name + ".json");
            EXPECT_EQ(e.Where(), c.where) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // Outside the try: an exception here would end the test and skip the later cases.
        EXPECT_EQ(ka::Instantiate(Context(), c.name, {0, 2}), nullptr) << "nothing is built of it";
    }
}

}  // namespace
