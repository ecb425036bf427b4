#include "engine/store/KeyValueStore.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace ka {
namespace {

using testsupport::ReadText;
using testsupport::TempFolder;
using testsupport::WriteText;

class KeyValueStoreTest : public testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / KeyValueStore::FileName; }
    std::filesystem::path Aside(int n) const {
        std::filesystem::path aside = File();
        return aside += ".corrupt-" + std::to_string(n);
    }

    TempFolder _folder;
};

TEST_F(KeyValueStoreTest, SavedValuesSurviveARestartWithTheirTypes) {
    {
        KeyValueStore store(_folder.Path());
        store.SetInt("FIRSTTIME", 0);
        store.SetInt("LOW", std::numeric_limits<int>::min());
        store.SetFloat("SOUND", 0.1f);
        store.SetFloat("HUGE", std::numeric_limits<float>::max());
        store.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("DOWN", -std::numeric_limits<float>::infinity());
        store.SetInt("GONE", 4);
        store.DeleteKey("GONE");
        ASSERT_TRUE(store.Save());
    }
    const KeyValueStore restarted(_folder.Path());
    EXPECT_EQ(restarted.GetInt("FIRSTTIME", 1), 0);
    EXPECT_EQ(restarted.GetInt("LOW"), std::numeric_limits<int>::min());
    EXPECT_EQ(restarted.GetFloat("SOUND"), 0.1f);
    EXPECT_EQ(restarted.GetFloat("HUGE"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(restarted.GetFloat("NAN")));
    EXPECT_EQ(restarted.GetFloat("DOWN"), -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(restarted.HasKey("GONE"));
    // An integer must not come back as a float, nor a float as an integer.
    EXPECT_EQ(restarted.GetFloat("FIRSTTIME", 9.0f), 9.0f);
    EXPECT_EQ(restarted.GetInt("SOUND", 9), 9);
}

TEST_F(KeyValueStoreTest, NothingStoredGivesTheDefaultsAndUnsavedChangesAreLost) {
    const std::filesystem::path folder = _folder.Path() / "not" / "yet" / "made";
    {
        KeyValueStore store(folder);
        EXPECT_EQ(store.GetInt("FIRSTTIME", 1), 1);
        EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 0.5f);
        EXPECT_FALSE(store.HasKey("SOUND"));
        store.SetFloat("SOUND", 0.25f);
        EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 0.25f);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    KeyValueStore store(folder);
    EXPECT_FALSE(store.HasKey("SOUND"));
    store.SetInt("PP", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(folder).GetInt("PP"), 1);
}

TEST_F(KeyValueStoreTest, AKeyReadAsTheOtherTypeGivesTheDefaultAndSettingReplacesTheType) {
    KeyValueStore store(_folder.Path());
    store.SetFloat("SCALETIME", 0.5f);
    EXPECT_TRUE(store.HasKey("SCALETIME"));
    EXPECT_EQ(store.GetInt("SCALETIME", 7), 7);
    store.SetInt("SCALETIME", 3);
    EXPECT_EQ(store.GetInt("SCALETIME", 7), 3);
    EXPECT_EQ(store.GetFloat("SCALETIME", 2.0f), 2.0f);
    ASSERT_TRUE(store.Save());
    const KeyValueStore restarted(_folder.Path());
    EXPECT_EQ(restarted.GetInt("SCALETIME", 7), 3);
    EXPECT_EQ(restarted.GetFloat("SCALETIME", 2.0f), 2.0f);
}

TEST_F(KeyValueStoreTest, AHandWrittenFileWithWholeNumbersForFloatsLoads) {
    WriteText(File(), R"({"version": 1, "entries": {"SOUND": {"float": 1}, "PP": {"int": 0}}})");
    const KeyValueStore store(_folder.Path());
    EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 1.0f);
    EXPECT_EQ(store.GetInt("PP", 1), 0);
}

// A kill at each point inside Save, played by ending a forked copy of the process there.
struct KillCase {
    const char* name;
    AtomicWriteStep step;
    bool newValuesSurvive;
};

class KeyValueStoreKillTest : public KeyValueStoreTest,
                              public testing::WithParamInterface<KillCase> {};

TEST_P(KeyValueStoreKillTest, LeavesTheOldFileOrTheNewOneWhole) {
    {
        KeyValueStore store(_folder.Path());
        store.SetFloat("SOUND", 0.25f);
        store.SetInt("PP", 1);
        ASSERT_TRUE(store.Save());
    }
    const KillCase killCase = GetParam();
    EXPECT_EXIT(
        {
            KeyValueStore store(_folder.Path());
            store.SetFloat("SOUND", 0.75f);
            store.DeleteKey("PP");
            store.SetSaveHook([killCase](AtomicWriteStep step) {
                if (step == killCase.step) std::_Exit(0);
            });
            store.Save();
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "");

    testing::internal::CaptureStderr();
    KeyValueStore afterKill(_folder.Path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (killCase.newValuesSurvive) {
        EXPECT_EQ(afterKill.GetFloat("SOUND"), 0.75f);
        EXPECT_FALSE(afterKill.HasKey("PP"));
    } else {
        EXPECT_TRUE(std::filesystem::exists(AtomicTempPath(File())));
        EXPECT_EQ(afterKill.GetFloat("SOUND"), 0.25f);
        EXPECT_EQ(afterKill.GetInt("PP"), 1);
    }
    // The temporary file a kill leaves behind does not get in the way of the next save.
    afterKill.SetFloat("SOUND", 1.0f);
    ASSERT_TRUE(afterKill.Save());
    EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(File())));
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetFloat("SOUND"), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KeyValueStoreKillTest,
                         testing::Values(KillCase{"TempWritten", AtomicWriteStep::TempWritten, false},
                                         KillCase{"TempSynced", AtomicWriteStep::TempSynced, false},
                                         KillCase{"Renamed", AtomicWriteStep::Renamed, true}),
                         [](const testing::TestParamInfo<KillCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, AHalfWrittenTemporaryFileIsIgnored) {
    {
        KeyValueStore store(_folder.Path());
        store.SetInt("FIRSTTIME", 0);
        ASSERT_TRUE(store.Save());
    }
    WriteText(AtomicTempPath(File()), R"({"version": 1, "entries": {"FIRS)");
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("FIRSTTIME", 1), 0);
}

struct CorruptCase {
    const char* name;
    const char* text;
};

class KeyValueStoreCorruptTest : public KeyValueStoreTest,
                                 public testing::WithParamInterface<CorruptCase> {};

TEST_P(KeyValueStoreCorruptTest, GivesDefaultsAndSetsTheFileAsideBeforeSaving) {
    const std::string damaged = GetParam().text;
    WriteText(File(), damaged);

    testing::internal::CaptureStderr();
    KeyValueStore store(_folder.Path());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(Aside(1).string()), std::string::npos) << message;
    EXPECT_EQ(store.GetInt("PP", 1), 1);
    EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(ReadText(Aside(1)), damaged);

    store.SetInt("PP", 0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("PP", 1), 0);
    EXPECT_EQ(ReadText(Aside(1)), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, KeyValueStoreCorruptTest,
    testing::Values(
        CorruptCase{"Empty", ""},
        CorruptCase{"CutShort", R"({"version": 1, "entries": {"PP": {"int": 0)"},
        CorruptCase{"NotAnObject", "[1, 2]"},
        CorruptCase{"UnknownVersion", R"({"version": 2, "entries": {}})"},
        CorruptCase{"NoEntries", R"({"version": 1})"},
        CorruptCase{"IntHoldingText", R"({"version": 1, "entries": {"PP": {"int": "1"}}})"},
        CorruptCase{"IntHoldingFraction", R"({"version": 1, "entries": {"PP": {"int": 0.5}}})"},
        CorruptCase{"IntTooLarge", R"({"version": 1, "entries": {"PP": {"int": 4294967296}}})"},
        CorruptCase{"FloatHoldingBool", R"({"version": 1, "entries": {"SOUND": {"float": true}}})"},
        CorruptCase{"FloatTooLarge", R"({"version": 1, "entries": {"SOUND": {"float": 1e300}}})"},
        CorruptCase{"UntypedValue", R"({"version": 1, "entries": {"SOUND": 0.5}})"},
        CorruptCase{"UnknownType", R"({"version": 1, "entries": {"SOUND": {"double": 0.5}}})"},
        CorruptCase{"TwoTypes", R"({"version": 1, "entries": {"PP": {"int": 1, "float": 1}}})"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, ALaterCorruptFileDoesNotReplaceAnEarlierSetAsideCopy) {
    testing::internal::CaptureStderr();
    WriteText(File(), "first damage");
    { KeyValueStore store(_folder.Path()); }
    WriteText(File(), "second damage");
    { KeyValueStore store(_folder.Path()); }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(Aside(1)), "first damage");
    EXPECT_EQ(ReadText(Aside(2)), "second damage");
}

// In a forked child, so that the environment of the other tests stays as it was.
TEST_F(KeyValueStoreTest, ThePlayersStoreLivesInTheFolderNamedByTheEnvironment) {
    EXPECT_EXIT(
        {
            ::unsetenv(KeyValueStore::FolderVariable);
            const bool fallbackWithout = KeyValueStore::PlayerFolder(_folder.Path() / "platform") == _folder.Path() / "platform";
            ::setenv(KeyValueStore::FolderVariable, _folder.Path().c_str(), 1);
            KeyValueStore store(KeyValueStore::PlayerFolder(_folder.Path() / "overridden"));
            store.SetInt("FIRSTTIME", 0);
            std::_Exit(fallbackWithout && store.Save() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("FIRSTTIME", 1), 0);
}

}  // namespace
}  // namespace ka
