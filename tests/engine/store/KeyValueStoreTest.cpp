/*
 * Drives a store of typed int and float values through saving, restarting and failing, where a
 * restart is a second KeyValueStore made on the same folder. Setting a value changes memory alone;
 * Save carries it to disk through a temporary file that is renamed over the real one, and the
 * constructor reads it back. The tests put missing folders, kills, damaged files, rival processes
 * and a blocked rename in the way of that path. What they share is the fixture's folder, so the
 * order of constructing, saving and inspecting files matters: constructing a store can itself move
 * or remove files there.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"

namespace ka {
namespace {

using testsupport::ReadText;
using testsupport::WriteText;

using namespace std::string_view_literals;
using KeyValueStoreTest = StoreFixture;

TEST_F(KeyValueStoreTest, SavedValuesSurviveARestartWithTheirTypes) {
    {
        KeyValueStore store(_folder.Path());
        store.SetInt("FIRSTTIME", 0);
        store.SetInt("LOW", std::numeric_limits<int>::min());
        store.SetFloat("SOUND", 0.1f);
        store.SetFloat("HUGE", std::numeric_limits<float>::max());
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file to come back.
        store.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("DOWN", -std::numeric_limits<float>::infinity());
        // Set and deleted before the save, so the key must not reach the file.
        store.SetInt("GONE", 4);
        store.DeleteKey("GONE");
        ASSERT_TRUE(store.Save());
    }
    const KeyValueStore restarted(_folder.Path());
    EXPECT_EQ(restarted.GetInt("FIRSTTIME", 1), 0);
    EXPECT_EQ(restarted.GetInt("LOW"), std::numeric_limits<int>::min());
    // Compared exactly: 0.1f is not one tenth, so the file must hold enough digits to give the
    // same float again.
    EXPECT_EQ(restarted.GetFloat("SOUND"), 0.1f);
    EXPECT_EQ(restarted.GetFloat("HUGE"), std::numeric_limits<float>::max());
    // NaN is unequal to itself, so an equality check would fail even on the right value.
    EXPECT_TRUE(std::isnan(restarted.GetFloat("NAN")));
    EXPECT_EQ(restarted.GetFloat("DOWN"), -std::numeric_limits<float>::infinity());
    EXPECT_FALSE(restarted.HasKey("GONE"));
    // An integer must not come back as a float, nor a float as an integer.
    EXPECT_EQ(restarted.GetFloat("FIRSTTIME", 9.0f), 9.0f);
    EXPECT_EQ(restarted.GetInt("SOUND", 9), 9);
}

TEST_F(KeyValueStoreTest, NothingStoredGivesTheDefaultsAndUnsavedChangesAreLost) {
    // Three levels that do not exist. Constructing, reading and setting must leave them unmade;
    // Save creates them.
    const std::filesystem::path folder = _folder.Path() / "not" / "yet" / "made";
    {
        KeyValueStore store(folder);
        EXPECT_EQ(store.GetInt("FIRSTTIME", 1), 1);
        EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 0.5f);
        EXPECT_FALSE(store.HasKey("SOUND"));
        store.SetFloat("SOUND", 0.25f);
        EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 0.25f);
    }
    // Checked after the store is destroyed, which shows that the destructor does not save either.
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
    // The stored 0.5 is not converted to 0 or 1; a read as the wrong type acts as if the key were
    // missing.
    EXPECT_EQ(store.GetInt("SCALETIME", 7), 7);
    // A key holds one value of one type, so this drops the float, and the float read below falls
    // back to 2.0.
    store.SetInt("SCALETIME", 3);
    EXPECT_EQ(store.GetInt("SCALETIME", 7), 3);
    EXPECT_EQ(store.GetFloat("SCALETIME", 2.0f), 2.0f);
    ASSERT_TRUE(store.Save());
    const KeyValueStore restarted(_folder.Path());
    EXPECT_EQ(restarted.GetInt("SCALETIME", 7), 3);
    EXPECT_EQ(restarted.GetFloat("SCALETIME", 2.0f), 2.0f);
}

TEST_F(KeyValueStoreTest, AHandWrittenFileWithWholeNumbersForFloatsLoads) {
    // The type comes from the tag and not from how the number is written: 1 under "float" reads as
    // 1.0f. PP holds 0 and is read with default 1, so a skipped entry would show.
    WriteText(File(), R"({"version": 1, "entries": {"SOUND": {"float": 1}, "PP": {"int": 0}}})");
    const KeyValueStore store(_folder.Path());
    EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 1.0f);
    EXPECT_EQ(store.GetInt("PP", 1), 0);
}

// A kill at each point inside Save, played by ending a forked copy of the process there.
struct KillCase {
    const char* name;
    AtomicWriteStep step;
    // True once the rename is done. It also tells whether a temporary file is left, as the rename
    // uses it up.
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
    // The block runs in a child process, so the hook and the new values stay out of this process's
    // memory while the folder is shared.
    EXPECT_EXIT(
        {
            KeyValueStore store(_folder.Path());
            store.SetFloat("SOUND", 0.75f);
            store.DeleteKey("PP");
            store.SetSaveHook([killCase](AtomicWriteStep step) {
                // _Exit runs no destructors or exit handlers, so Save gets no chance to tidy up.
                // Code 0 proves the step was reached; a Save that never passes it ends in code 1
                // and fails the test.
                if (step == killCase.step) std::_Exit(0);
            });
            store.Save();
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "");

    // Must come before the next store is made, since constructing one removes the leftovers.
    EXPECT_EQ(TempFiles().empty(), killCase.newValuesSurvive) << "a kill before the rename leaves its temporary file";
    testing::internal::CaptureStderr();
    KeyValueStore afterKill(_folder.Path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(TempFiles().empty()) << "the next start removes what a dead process left";
    // Both changes must land together: 0.75 without PP, or 0.25 with PP. A mixture means the file
    // was not replaced whole.
    if (killCase.newValuesSurvive) {
        EXPECT_EQ(afterKill.GetFloat("SOUND"), 0.75f);
        EXPECT_FALSE(afterKill.HasKey("PP"));
    } else {
        EXPECT_EQ(afterKill.GetFloat("SOUND"), 0.25f);
        EXPECT_EQ(afterKill.GetInt("PP"), 1);
    }
    afterKill.SetFloat("SOUND", 1.0f);
    ASSERT_TRUE(afterKill.Save());
    EXPECT_TRUE(TempFiles().empty());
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
    // The text breaks off inside a key. If it were read in place of the real file, the result
    // would be the default 1 and not the saved 0.
    WriteText(AtomicTempPath(File()), R"({"version": 1, "entries": {"FIRS)");
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("FIRSTTIME", 1), 0);
}

struct CorruptCase {
    const char* name;
    // A view keeps the length, which the cases with NUL bytes need: as a plain C string,
    // "NulBeforeTheDocument" would end before its first brace.
    std::string_view text;
};

class KeyValueStoreCorruptTest : public KeyValueStoreTest,
                                 public testing::WithParamInterface<CorruptCase> {};

// Nothing in these can be trusted: the whole file goes aside and the store starts empty.
TEST_P(KeyValueStoreCorruptTest, GivesDefaultsAndSetsTheFileAsideBeforeSaving) {
    const std::string damaged(GetParam().text);
    WriteText(File(), damaged);

    testing::internal::CaptureStderr();
    KeyValueStore store(_folder.Path());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(Aside(1).string()), std::string::npos) << message;
    // "CutShort" still shows PP as 0, so getting the default 1 proves that nothing is salvaged
    // from such a file.
    EXPECT_EQ(store.GetInt("PP", 1), 1);
    EXPECT_EQ(store.GetFloat("SOUND", 0.5f), 0.5f);
    // The file is moved, not copied, so its name is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(ReadText(Aside(1)), damaged);

    store.SetInt("PP", 0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetInt("PP", 1), 0);
    EXPECT_EQ(ReadText(Aside(1)), damaged);
}

// The damage here is to the document as a whole and not to one entry. Version 2, for instance, is
// well-formed JSON and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Damage, KeyValueStoreCorruptTest,
    testing::Values(
        CorruptCase{"Empty", ""},
        CorruptCase{"CutShort", R"({"version": 1, "entries": {"PP": {"int": 0)"},
        CorruptCase{"NotAnObject", "[1, 2]"},
        CorruptCase{"UnknownVersion", R"({"version": 2, "entries": {}})"},
        CorruptCase{"NoEntries", R"({"version": 1})"},
        CorruptCase{"NulBeforeTheDocument", "\0{\"version\": 1, \"entries\": {}}"sv},
        CorruptCase{"NulInsideTheDocument", "{\"version\": 1, \"entries\": {\"PP\": {\"int\": 0}\0}}"sv},
        CorruptCase{"GarbageBeforeTheDocument", "x{\"version\": 1, \"entries\": {}}"},
        CorruptCase{"NestedTooDeep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, ALaterCorruptFileDoesNotReplaceAnEarlierSetAsideCopy) {
    testing::internal::CaptureStderr();
    // Constructing the store moves this file to the first aside name. That name is then taken, so
    // the second damaged file must go to the next number.
    WriteText(File(), "first damage");
    { KeyValueStore store(_folder.Path()); }
    WriteText(File(), "second damage");
    { KeyValueStore store(_folder.Path()); }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(Aside(1)), "first damage");
    EXPECT_EQ(ReadText(Aside(2)), "second damage");
}

// Two running copies of the game save into the same folder: neither may fail the other's saves,
// and what is left on disk is always one whole file.
TEST_F(KeyValueStoreTest, TwoProcessesSavingAtOnceNeverFailEachOther) {
    constexpr int copies = 4, saves = 150;
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child has to leave through _Exit below; otherwise it would go on forking in this
        // loop and then run the remaining tests itself.
        if (pid == 0) {
            KeyValueStore store(_folder.Path());
            int failed = 0;
            for (int i = 0; i < saves; ++i) {
                store.SetInt("COPY" + std::to_string(c), i);
                if (!store.Save()) ++failed;
            }
            // A parent sees just the low 8 bits of an exit code, so 256 failures would look like
            // 0. The cap keeps failures visible if the number of saves is raised.
            std::_Exit(std::min(failed, 100));
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // WEXITSTATUS has a meaning only for a child that exited normally, so a crash must stop
        // the test first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in one copy";
    }
    testing::internal::CaptureStderr();
    const KeyValueStore after(_folder.Path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file is whole";
    EXPECT_TRUE(TempFiles().empty());
    int lastSeen = 0;
    // Counts the copies whose key holds 149, their last value. The copies overwrite one shared
    // file, so a key may be older or missing (-1), but the last save of all is some copy's final
    // one.
    for (int c = 0; c < copies; ++c) lastSeen += after.GetInt("COPY" + std::to_string(c), -1) == saves - 1;
    EXPECT_GE(lastSeen, 1) << "the last save to land holds its copy's final value";
}

TEST_F(KeyValueStoreTest, AFailingSaveIsReportedOncePerRun) {
    // One store serves the whole test, so the success in the middle shows whether it makes the
    // store report again.
    KeyValueStore store(_folder.Path());
    const auto failures = [&](int count) {
        return LinesSaid([&] {
            for (int i = 0; i < count; ++i) EXPECT_FALSE(store.Save());
        });
    };
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(File() / "in-the-way");
    EXPECT_EQ(failures(5), 1u);
    std::filesystem::remove_all(File());
    EXPECT_TRUE(store.Save());
    // The successful save left a plain file here, and a folder cannot be made under its name until
    // it is gone.
    std::filesystem::remove(File());
    std::filesystem::create_directories(File() / "in-the-way");
    EXPECT_EQ(failures(3), 0u) << "a folder that fails now and then must not say so each time";
    EXPECT_TRUE(TempFiles().empty()) << "a failed write removes its temporary file";
}

}  // namespace
}  // namespace ka
