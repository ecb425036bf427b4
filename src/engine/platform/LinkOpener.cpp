/*
 * Checks a web address and hands it to a program that shows it. An address passes, in order, the
 * test of its form, the repeat window, the withholding mode and the launch still under way; only
 * then is the launcher called. Launcher and service share one atomic flag, set before a launch and
 * cleared by the launcher's callback or after a failed start.
 */
#include "engine/platform/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#else
#include <SDL.h>
#endif

namespace ka {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char c) {
               // Only the text is lowered, so the prefix must be given in lower case. The cast
               // matters because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(c)) == expected;
           });
}

#if defined(__linux__) && !defined(__ANDROID__)
// The address goes to xdg-open as a single argument, so nothing in it is ever read by a shell.
bool LaunchWithSystem(const std::vector<std::string>& argv, LaunchEnded ended) {
    // These pointers borrow the strings of argv, which outlive the spawn call; the closing null
    // marks the end of the argument array.
    std::vector<char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ);
    if (error != 0) {
        std::cerr << "OpenLink: cannot start " << argv[0] << ": " << std::strerror(error) << "\n";
        return false;
    }
    // Reaped on the side, so the frame never waits for the browser to come up.
    std::thread([child, ended = std::move(ended)] {
        ::waitpid(child, nullptr, 0);
        ended();
    }).detach();
    return true;
}
#else
bool LaunchWithSystem(const std::vector<std::string>& argv, const LaunchEnded& ended) {
    const bool opened = SDL_OpenURL(argv.back().c_str()) == 0;
    if (!opened) std::cerr << "OpenLink: cannot open the address: " << SDL_GetError() << "\n";
    ended();  // the system took it over at once
    return opened;
}
#endif

}  // namespace

LinkLauncher SystemLinkLauncher() { return LaunchWithSystem; }

bool IsOpenableLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithIgnoringCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes above 0x7f pass, so UTF-8 letters are accepted; without the cast they could be
        // negative and count as control characters.
        return byte <= 0x20 || byte == 0x7f;
    });
}

LinkOpener::LinkOpener(LinkOpening opening, LinkLauncher launcher, Clock clock)
    : _opening(opening), _clock(std::move(clock)) {
    SetLauncher(std::move(launcher));
}

void LinkOpener::SetLauncher(LinkLauncher launcher) { _launcher = launcher ? std::move(launcher) : SystemLinkLauncher(); }

bool LinkOpener::Open(std::string_view url) {
    if (!IsOpenableLink(url)) {
        std::cerr << "OpenLink: refused an address that is not a plain http(s) link\n";
        return false;
    }
    const auto now = _clock();
    // Taps on the same button in quick succession are one wish; each renews the window.
    const bool repeated = url == _lastAsked && now - _lastAskedAt < RepeatWindow;
    // Noted before the checks below, so a dropped address renews its window too: taps at 0, 1.5
    // and 3 seconds count as one wish, each being within 2 seconds of the one before.
    _lastAsked = url;
    _lastAskedAt = now;
    if (repeated) return false;
    if (_opening == LinkOpening::StartsNothing) {
        if (_withheldCount++ == 0) std::cerr << "OpenLink: this run starts no programs; links are not opened\n";
        _lastWithheld = url;
        return false;
    }
    if (_underWay->load() && now - _launchedAt < LaunchPatience) return false;
    // Set before the launcher runs, because SDL's variant calls `ended` before it returns; set
    // afterwards, the flag would stay up with nothing left to clear it.
    _underWay->store(true);
    _launchedAt = now;
    if (_launcher({"xdg-open", std::string(url)}, [underWay = _underWay] { underWay->store(false); })) return true;
    // A failed spawn never calls `ended`, so the flag is taken down here.
    _underWay->store(false);
    return false;
}

}  // namespace ka
