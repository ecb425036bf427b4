// A damaged settings file costs the player only what is damaged in it: the good entries are
// kept, the file is copied aside once and saved again without the rest; a value outside its
// range is brought into it and saved, so it is said once and not on every start.
#include <cmath>
#include <limits>

#include "engine/core/reflection/FieldRange.h"
#include "StoreFixture.h"

namespace ka {
namespace {

using namespace std::string_view_literals;
using testsupport::ReadText;
using testsupport::WriteText;

constexpr const char* Good = R"("KEEP": {"int": 7}, "ALSO": {"float": 0.25})";

struct EntryDamage {
    const char* name;
    std::string_view text;  // the file: the good entries are spliced in where %s stands
    const char* said;       // part of what the store says is wrong
};

std::string WithGoodEntries(std::string_view text) {
    std::string file(text);
    return file.replace(file.find("%s"), 2, Good);
}

using StoreRangeTest = StoreFixture;

class StoreEntryDamageTest : public StoreFixture, public testing::WithParamInterface<EntryDamage> {};

TEST_P(StoreEntryDamageTest, KeepsTheGoodEntriesAndSetsACopyAsideOnce) {
    const std::string damaged = WithGoodEntries(GetParam().text);
    WriteText(File(), damaged);

    std::string said;
    std::unique_ptr<KeyValueStore> store;
    EXPECT_EQ(LinesSaid([&] { store = std::make_unique<KeyValueStore>(_folder.Path()); }, &said), 1u) << said;
    for (const std::string& part : {File().string(), Aside(1).string(), std::string("damaged"), std::string(GetParam().said)})
        EXPECT_NE(said.find(part), std::string::npos) << part << " in: " << said;
    EXPECT_EQ(store->GetInt("KEEP"), 7);
    EXPECT_EQ(store->GetFloat("ALSO"), 0.25f);
    EXPECT_FALSE(store->HasKey("BAD"));
    EXPECT_EQ(ReadText(Aside(1)), damaged) << "the very bytes, NUL and all";

    // Saved again without the damage, so the next start has nothing to say and copies nothing.
    EXPECT_EQ(LinesSaid([&] { store = std::make_unique<KeyValueStore>(_folder.Path()); }, &said), 0u) << said;
    EXPECT_EQ(store->GetInt("KEEP"), 7);
    EXPECT_EQ(store->GetFloat("ALSO"), 0.25f);
    EXPECT_FALSE(std::filesystem::exists(Aside(2)));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, StoreEntryDamageTest,
    testing::Values(
        EntryDamage{"IntHoldingText", R"({"version": 1, "entries": {%s, "BAD": {"int": "1"}}})", "entry \"BAD\""},
        EntryDamage{"IntHoldingFraction", R"({"version": 1, "entries": {"BAD": {"int": 0.5}, %s}})", "entry \"BAD\""},
        EntryDamage{"IntTooLarge", R"({"version": 1, "entries": {%s, "BAD": {"int": 4294967296}}})", "entry \"BAD\""},
        EntryDamage{"FloatHoldingBool", R"({"version": 1, "entries": {%s, "BAD": {"float": true}}})", "entry \"BAD\""},
        EntryDamage{"FloatTooLarge", R"({"version": 1, "entries": {%s, "BAD": {"float": 1e300}}})", "entry \"BAD\""},
        EntryDamage{"UntypedValue", R"({"version": 1, "entries": {%s, "BAD": 0.5}})", "entry \"BAD\""},
        EntryDamage{"UnknownType", R"({"version": 1, "entries": {%s, "BAD": {"double": 0.5}}})", "entry \"BAD\""},
        EntryDamage{"TwoTypes", R"({"version": 1, "entries": {%s, "BAD": {"int": 1, "float": 1}}})", "entry \"BAD\""},
        EntryDamage{"ManyBad", R"({"version": 1, "entries": {"B1": 1, %s, "B2": 2, "B3": 3}})", "2 more bad entries"},
        // Once the parser stopped at a NUL, and the store saved the cut file as if whole.
        EntryDamage{"NulAfterTheDocument", "{\"version\": 1, \"entries\": {%s}}\0\0\0"sv, "a NUL byte at byte"},
        EntryDamage{"NulThenGarbage", "{\"version\": 1, \"entries\": {%s}}\n\0{\"BAD\": 1}"sv, "a NUL byte"},
        EntryDamage{"TheTailOfALongerFile", R"({"version": 1, "entries": {%s}}}, "OLD": {"int": 1}}})",
                    "something after the document"},
        EntryDamage{"BracesInsideStrings", R"({"version": 1, "entries": {%s, "}\"{": {"int": 2}}} trailing)",
                    "something after the document"}),
    [](const testing::TestParamInfo<EntryDamage>& info) { return info.param.name; });

TEST_F(StoreRangeTest, AValueOutsideItsRangeIsClampedSavedAndSaidOnce) {
    constexpr FieldRange unit{0.0f, 1.0f};
    struct Case {
        const char* key;
        float stored;
        float read;
    };
    const Case cases[] = {
        {"ABOVE", 5.0f, 1.0f},
        {"BELOW", -0.5f, 0.0f},
        {"HUGE", std::numeric_limits<float>::max(), 1.0f},
        {"NAN", std::numeric_limits<float>::quiet_NaN(), 0.8f},  // no number to clamp: the default
        {"DOWN", -std::numeric_limits<float>::infinity(), 0.8f},
        {"INSIDE", 0.3f, 0.3f},
    };
    {
        KeyValueStore store(_folder.Path());
        for (const Case& c : cases) store.SetFloat(c.key, c.stored);
        ASSERT_TRUE(store.Save());
    }
    for (int start = 0; start < 2; ++start) {
        KeyValueStore store(_folder.Path());
        for (const Case& c : cases) {
            std::string said;
            float read = 0;
            const std::size_t lines = LinesSaid([&] { read = store.GetFloatInRange(c.key, 0.8f, unit); }, &said);
            EXPECT_EQ(read, c.read) << c.key;
            const bool outside = c.stored != c.read;
            EXPECT_EQ(lines, start == 0 && outside ? 1u : 0u) << c.key << " on start " << start << ": " << said;
            if (lines > 0) {
                EXPECT_NE(said.find(c.key), std::string::npos) << said;
            }
        }
    }
    KeyValueStore store(_folder.Path());
    EXPECT_EQ(store.GetFloatInRange("MISSING", 2.0f, unit), 2.0f) << "a missing key is not the store's to judge";
    EXPECT_FALSE(store.HasKey("MISSING"));
}

}  // namespace
}  // namespace ka
