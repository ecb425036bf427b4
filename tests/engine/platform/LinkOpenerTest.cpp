#include "engine/platform/LinkOpener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "support/TempFolder.h"

namespace ka {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Records what would have been started instead of starting a browser, on a clock the test moves.
// A recorded program ends at once unless the test keeps it running.
class LinkOpenerTest : public testing::Test {
protected:
    LinkOpener Opener(LinkOpening opening = LinkOpening::StartsPrograms) {
        return LinkOpener(opening, Recorder(), [this] { return _now; });
    }
    LinkLauncher Recorder() {
        return [this](const std::vector<std::string>& argv, LaunchEnded ended) {
            _launched.push_back(argv);
            if (_programsKeepRunning) _running.push_back(std::move(ended));
            else ended();
            return true;
        };
    }
    void Wait(std::chrono::milliseconds time) { _now += time; }

    std::vector<std::vector<std::string>> _launched;
    bool _programsKeepRunning = false;
    std::vector<LaunchEnded> _running;

private:
    std::chrono::steady_clock::time_point _now = std::chrono::steady_clock::time_point() + 1000s;
};

TEST_F(LinkOpenerTest, RefusesAnythingButAPlainWebAddress) {
    LinkOpener opener = Opener();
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
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    EXPECT_TRUE(_launched.empty());
}

TEST_F(LinkOpenerTest, HandsAnAcceptedAddressOverUnchangedAsOneArgument) {
    LinkOpener opener = Opener();
    // Spaces are refused outright, so the shell words come spelled the ways that pass the check.
    const std::string accepted[] = {
        "https://example.com/game",
        "HTTP://Example.com",
        "hTTpS://example.com/?q=1#top",
        "https://example.com/a;rm%20-rf%20~;rm${IFS}-rf${IFS}~;$(id)`id`&x=1|cat>'\"",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(opener.Open(url)) << url;
    }
    ASSERT_EQ(std::size(_launched), std::size(accepted));
    for (std::size_t i = 0; i < std::size(accepted); ++i) {
        EXPECT_EQ(_launched[i], (std::vector<std::string>{"xdg-open", accepted[i]}));
    }
}

TEST_F(LinkOpenerTest, ALauncherThatCannotStartIsReportedAndHoldsNothingUp) {
    LinkOpener opener(LinkOpening::StartsPrograms, [](const std::vector<std::string>&, const LaunchEnded&) { return false; });
    EXPECT_FALSE(opener.Open("https://example.com"));
    opener.SetLauncher(Recorder());
    EXPECT_TRUE(opener.Open("https://example.com/other")) << "no program is under way after a failed start";
}

// A storm of taps on "Rate" once ran one xdg-open per tap.
TEST_F(LinkOpenerTest, RapidTapsStartOneProgram) {
    LinkOpener opener = Opener();
    for (int tap = 0; tap < 50; ++tap) {
        opener.Open("https://example.com/rate");
        Wait(100ms);
    }
    EXPECT_EQ(_launched.size(), 1u) << "each tap within two seconds of the last renews the wait";
    Wait(LinkOpener::RepeatWindow);
    EXPECT_TRUE(opener.Open("https://example.com/rate")) << "asked again after a pause";
    EXPECT_EQ(_launched.size(), 2u);
}

TEST_F(LinkOpenerTest, OneProgramAtATime) {
    LinkOpener opener = Opener();
    _programsKeepRunning = true;
    ASSERT_TRUE(opener.Open("https://example.com/a"));
    Wait(3s);
    EXPECT_FALSE(opener.Open("https://example.com/b")) << "the first is still starting the browser";
    _running.back()();
    EXPECT_TRUE(opener.Open("https://example.com/c")) << "it ended";
    Wait(LinkOpener::LaunchPatience);
    EXPECT_TRUE(opener.Open("https://example.com/d")) << "one that never ends holds the next back only so long";
    EXPECT_EQ(_launched.size(), 3u);
}

TEST_F(LinkOpenerTest, ARunWithoutAWindowStartsNothing) {
    LinkOpener opener = Opener(LinkOpening::StartsNothing);
    for (const char* url : {"https://example.com/a", "javascript:alert(1)", "https://example.com/b"}) {
        EXPECT_FALSE(opener.Open(url)) << url;
        Wait(3s);
    }
    EXPECT_TRUE(_launched.empty());
    EXPECT_EQ(opener.WithheldCount(), 2);
    EXPECT_EQ(opener.LastWithheld(), "https://example.com/b");

    // The runtime makes such a one for a headless run and for a game a script plays (a scenario
    // in a browser page has a window), whatever launcher is set on it.
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "scripted, in a window");
        RuntimeOptions options;
        options.headless = headless;
        options.scripted = !headless;
        Runtime runtime(options);
        LinkOpener& service = runtime.GetEngine().Get<LinkOpener>();
        service.SetLauncher(Recorder());
        EXPECT_FALSE(service.Open("https://example.com/rate"));
        EXPECT_TRUE(_launched.empty());
        EXPECT_EQ(service.LastWithheld(), "https://example.com/rate");
    }
}

#if defined(__linux__) && !defined(__ANDROID__)
// The system launcher for real, with a stand-in xdg-open on PATH that writes down its arguments:
// a shell anywhere on the way would split the address or run the commands inside it. The
// stand-in ends at once, which lets the next address through.
TEST(SystemLinkLauncherTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    const testsupport::TempFolder temp("ka-link");
    const std::filesystem::path& folder = temp.Path();
    const std::filesystem::path record = folder / "args";
    const std::filesystem::path touched = folder / "touched";
    {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\n"
               << "printf '%s\\n' \"$#\" \"$1\" >> '" << record.string() << "'\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    LinkOpener opener(LinkOpening::StartsPrograms);
    const std::string hostile =
        "https://example.com/;touch${IFS}" + touched.string() + ";$(touch${IFS}" + touched.string() +
        ")`touch${IFS}" + touched.string() + "`&|";
    const bool started = opener.Open(hostile);
    // A new address each time: the same one again within two seconds would be dropped.
    std::string next;
    bool nextStarted = false;
    // Sooner than the patience with programs that never end, which would let it through anyway.
    const auto toldBy = std::chrono::steady_clock::now() + LinkOpener::LaunchPatience / 2;
    for (int attempt = 0; started && !nextStarted && std::chrono::steady_clock::now() < toldBy; ++attempt) {
        std::this_thread::sleep_for(10ms);
        next = "https://example.com/next" + std::to_string(attempt);
        nextStarted = opener.Open(next);
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    EXPECT_TRUE(nextStarted) << "the ended program is told of, or no other link would open";

    const std::string expected = "1\n" + hostile + "\n1\n" + next + "\n";
    std::string args;
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (args.size() < expected.size() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
        args = testsupport::ReadText(record);
    }
    EXPECT_EQ(args, expected);
    EXPECT_FALSE(std::filesystem::exists(touched));
}
#endif

}  // namespace
}  // namespace ka
