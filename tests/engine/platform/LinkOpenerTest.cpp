/*
 * Checks which addresses OpenLink accepts and exactly what it hands to the launcher. The fixture
 * swaps in a launcher that records its argument lists, so those tests start no process. The Linux
 * test keeps the system launcher and puts its own xdg-open script first on PATH, then reads back
 * what the script received.
 */
#include "engine/platform/LinkOpener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include "support/TempFolder.h"

namespace ka {
namespace {

using namespace std::string_literals;

// Records what would have been started instead of starting a browser.
class LinkOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        // The recorder captures this fixture, so it must not stay installed after the test; the
        // launcher it replaces is kept for TearDown.
        _previous = SetLinkLauncher([this](const std::vector<std::string>& argv) {
            _launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { SetLinkLauncher(std::move(_previous)); }

    std::vector<std::vector<std::string>> _launched;

private:
    LinkLauncher _previous;
};

TEST_F(LinkOpenerTest, RefusesAnythingButAPlainWebAddress) {
    // The last but one entry needs its s suffix: without it the string would end at the embedded
    // zero and become an ordinary address. The final entry starts with a hyphen, which a command
    // could take for an option.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "FILE:///home",
        "javascript:alert(1)",
        "JavaScript://comment%0Aalert(1)",
        "ftp://example.com",
        "mailto:someone@example.com",
        "example.com",
        "https:example.com",
        "https://",
        "http:///etc/passwd",
        "https://example.com/;rm -rf ~",
        "https://example.com/\n",
        "https://example.com/\t",
        "https://example.com/\x7f",
        "https://example.com/\0evil"s,
        "-https://example.com",
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(OpenLink(url)) << url;
    }
    // A false result alone would not show that the launcher was left uncalled.
    EXPECT_TRUE(_launched.empty());
}

TEST_F(LinkOpenerTest, HandsAnAcceptedAddressOverUnchangedAsOneArgument) {
    // Spaces are refused outright, so the shell words come spelled the ways that pass the check.
    const std::string accepted[] = {
        "https://example.com/game",
        "HTTP://Example.com",
        "hTTpS://example.com/?q=1#top",
        "https://example.com/a;rm%20-rf%20~;rm${IFS}-rf${IFS}~;$(id)`id`&x=1|cat>'\"",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(OpenLink(url)) << url;
    }
    // Stops here on a mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(std::size(_launched), std::size(accepted));
    for (std::size_t i = 0; i < std::size(accepted); ++i) {
        EXPECT_EQ(_launched[i], (std::vector<std::string>{"xdg-open", accepted[i]}));
    }
}

TEST_F(LinkOpenerTest, ReportsALauncherThatCannotStart) {
    // Replaces the recorder for this test; TearDown still puts back the launcher saved in SetUp.
    SetLinkLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(OpenLink("https://example.com"));
}

#if defined(__linux__) && !defined(__ANDROID__)
// The system launcher for real, with a stand-in xdg-open on PATH that writes down its arguments:
// a shell anywhere on the way would split the address or run the commands inside it.
TEST(SystemLinkLauncherTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    const testsupport::TempFolder temp("ka-link");
    const std::filesystem::path& folder = temp.Path();
    const std::filesystem::path record = folder / "args";
    // Appears only if something runs the commands embedded in the address.
    const std::filesystem::path touched = folder / "touched";
    {
        // The inner scope closes the script before it is started, as Linux refuses to execute a
        // file still open for writing.
        std::ofstream script(folder / "xdg-open");
        // Writes the argument count and the first argument to a .part file, then renames it, so
        // the waiting loop can't see a half-written record.
        script << "#!/bin/sh\n"
               << "printf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\n"
               << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    // Tries a semicolon, $( ) and backticks in turn, with ${IFS} in place of the spaces that
    // OpenLink refuses.
    const std::string hostile =
        "https://example.com/;touch${IFS}" + touched.string() + ";$(touch${IFS}" + touched.string() +
        ")`touch${IFS}" + touched.string() + "`&|";
    // The result is checked only after PATH is restored, because a failed ASSERT leaves the test
    // at once.
    const bool started = OpenLink(hostile);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);

    // The script runs in a process of its own and may finish after OpenLink returns, so its record
    // is awaited for up to 20 seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    const std::string args{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(args, "1\n" + hostile + "\n");
    EXPECT_FALSE(std::filesystem::exists(touched));
}
#endif

}  // namespace
}  // namespace ka
