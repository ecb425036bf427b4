// What the store does with a settings file that is no plain file it may read and replace: it
// never blocks on it, never reads more than a settings file could hold, and never takes a file it
// may not read for a damaged one.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>

#include "StoreFixture.h"

namespace ka {
namespace {

using testsupport::ReadText;
using testsupport::WriteText;
namespace fs = std::filesystem;

using StoreFileTest = StoreFixture;

struct NotAFileCase {
    const char* name;
    // Puts the thing in the file's place; false when this machine cannot make it.
    bool (*make)(const std::filesystem::path& file);
    const char* said;  // part of the reason the store gives
};

class StoreNotAFileTest : public StoreFixture, public testing::WithParamInterface<NotAFileCase> {};

// Before, a FIFO blocked the start for ever, /dev/zero ran out of memory and a 3 GB sparse file
// took 21 s and 6 GB to refuse.
TEST_P(StoreNotAFileTest, IsRefusedUnreadAndMovedAside) {
    if (!GetParam().make(File())) GTEST_SKIP() << "this machine cannot make " << GetParam().name;
    std::string said;
    std::unique_ptr<KeyValueStore> store;
    EXPECT_EQ(LinesSaid([&] { store = std::make_unique<KeyValueStore>(_folder.Path()); }, &said), 1u) << said;
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
    EXPECT_NE(said.find(Aside(1).string()), std::string::npos) << said;
    EXPECT_EQ(store->GetFloat("SOUND", 0.5f), 0.5f);
    std::error_code ignored;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Aside(1), ignored))) << "kept as it was, aside";

    store->SetFloat("SOUND", 0.25f);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(KeyValueStore(_folder.Path()).GetFloat("SOUND"), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreNotAFileTest,
    testing::Values(
        NotAFileCase{"Fifo", [](const std::filesystem::path& file) { return ::mkfifo(file.c_str(), 0644) == 0; }, "a FIFO"},
        NotAFileCase{"LinkToDevZero",
                     [](const std::filesystem::path& file) { return ::symlink("/dev/zero", file.c_str()) == 0; },
                     "a device"},
        // A device node of its own needs root; /dev/null's numbers are the same everywhere on Linux.
        NotAFileCase{"Device",
                     [](const std::filesystem::path& file) {
                         return ::mknod(file.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
                     },
                     "a device"},
        NotAFileCase{"Folder",
                     [](const std::filesystem::path& file) { return std::filesystem::create_directory(file); },
                     "a folder"},
        NotAFileCase{"SparseThreeGigabytes",
                     [](const std::filesystem::path& file) {
                         WriteText(file, R"({"version": 1, "entries": {}})");
                         return ::truncate(file.c_str(), 3LL << 30) == 0;
                     },
                     "larger than"},
        NotAFileCase{"JustOverTheCap",
                     [](const std::filesystem::path& file) {
                         WriteText(file, R"({"version": 1, "entries": {}})" +
                                             std::string(KeyValueStore::MaxFileSize, ' '));
                         return true;
                     },
                     "larger than"}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

// A file whose mode or owner keeps this user out is the player's still: it is neither judged
// damaged nor replaced. Root reads whatever the mode says, so under root the child is nobody.
TEST_F(StoreFileTest, AFileThatMayNotBeReadKeepsTheDefaultsAndIsLeftAlone) {
    const std::string players = R"({"version": 1, "entries": {"SOUND": {"float": 0.1}}})";
    WriteText(File(), players);
    fs::permissions(File(), fs::perms::none);
    fs::permissions(_folder.Path(), fs::perms::all);  // it could replace the file, were it not held back
    const auto wrong = AsAnotherUser([&] {
        std::string found, said;
        std::unique_ptr<KeyValueStore> store;
        LinesSaid([&] { store = std::make_unique<KeyValueStore>(_folder.Path()); }, &said);
        if (said.find("cannot read") == std::string::npos) found += "the start said: " + said;
        if (store->GetFloat("SOUND", 0.5f) != 0.5f) found += "not the default\n";
        store->SetFloat("SOUND", 0.75f);
        if (store->GetFloat("SOUND", 0.5f) != 0.75f) found += "a change is not kept in memory\n";
        for (int save = 0; save < 3; ++save)
            if (store->Save()) found += "saved over the file it could not read\n";
        return found;
    });
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (!wrong) GTEST_SKIP() << CannotHoldBack;
    EXPECT_EQ(*wrong, "");
    EXPECT_EQ(ReadText(File()), players);
    EXPECT_FALSE(std::filesystem::exists(Aside(1)));
}

struct ReadOnlyCase {
    const char* name;
    const char* text;
    std::size_t linesAtStart;  // before any save
};

class StoreReadOnlyFolderTest : public StoreFixture, public testing::WithParamInterface<ReadOnlyCase> {};

// Settings save on every slider step; a corrupt file in a read-only folder once said 402 lines
// for 400 saves.
TEST_P(StoreReadOnlyFolderTest, FourHundredFailingSavesSayOneLine) {
    WriteText(File(), GetParam().text);
    fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const auto wrong = AsAnotherUser([&] {
        std::string found, said;
        std::unique_ptr<KeyValueStore> store;
        if (LinesSaid([&] { store = std::make_unique<KeyValueStore>(_folder.Path()); }, &said) != GetParam().linesAtStart)
            found += "the start said: " + said;
        int saved = 0;
        const std::size_t lines = LinesSaid(
            [&] {
                for (int i = 0; i < 400; ++i) {
                    store->SetFloat("SOUND", static_cast<float>(i) / 400.0f);
                    saved += store->Save();
                }
            },
            &said);
        if (lines != 1) found += std::to_string(lines) + " lines for 400 saves: " + said.substr(0, 400);
        if (saved != 0) found += std::to_string(saved) + " saves went through\n";
        return found;
    });
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::owner_all);
    if (!wrong) GTEST_SKIP() << CannotHoldBack;
    EXPECT_EQ(*wrong, "");
    EXPECT_EQ(ReadText(File()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreReadOnlyFolderTest,
    testing::Values(ReadOnlyCase{"Sound", R"({"version": 1, "entries": {"SOUND": {"float": 0.1}}})", 0},
                    ReadOnlyCase{"Corrupt", "not a settings file", 1},
                    ReadOnlyCase{"OneBadEntry", R"({"version": 1, "entries": {"SOUND": {"float": 0.1}, "PP": {"int": "x"}}})", 1}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

// A kill leaves a temporary file behind; its pid may since belong to another live process.
TEST_F(StoreFileTest, LeftoverTemporaryFilesGoByTheirNameAndAgeWhateverTheirPid) {
    struct Leftover {
        std::string name;
        std::chrono::minutes age;
        bool removed;
    };
    const std::string live = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    const std::string base = KeyValueStore::FileName;
    const Leftover leftovers[] = {
        {base + ".tmp-" + live + "-3", std::chrono::minutes(60), true},   // a live pid given out again
        {base + ".tmp-" + self + "-1", std::chrono::minutes(0), true},    // an earlier process with this pid
        {base + ".tmp-" + live + "-4", std::chrono::minutes(0), false},   // maybe a write under way in a second copy
        {base + ".tmp-notes", std::chrono::minutes(60), false},           // not the store's
        {base + ".tmp-" + live + "-4-old", std::chrono::minutes(60), false},
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const Leftover& leftover : leftovers) {
        WriteText(_folder.Path() / leftover.name, "{");
        std::filesystem::last_write_time(_folder.Path() / leftover.name, now - leftover.age);
    }
    const KeyValueStore store(_folder.Path());
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(std::filesystem::exists(_folder.Path() / leftover.name), !leftover.removed) << leftover.name;
}

}  // namespace
}  // namespace ka
