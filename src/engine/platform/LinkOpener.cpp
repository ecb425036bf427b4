/*
 * Checks that an address is an http or https link, then hands it to a replaceable launcher.
 * OpenLink passes the program name first and the address last; the default launcher on desktop
 * Linux spawns that program, while on other platforms it asks SDL. SetLinkLauncher swaps the
 * launcher that later OpenLink calls use.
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
               // keeps bytes above 127 from reaching tolower as negative numbers.
               return std::tolower(static_cast<unsigned char>(c)) == expected;
           });
}

#if defined(__linux__) && !defined(__ANDROID__)
// The address goes to xdg-open as a single argument, so nothing in it is ever read by a shell.
bool LaunchWithSystem(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    // The spawn call finds the end of the arguments by this null.
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ);
    // posix_spawnp returns the error number itself rather than setting errno.
    if (error != 0) {
        std::cerr << "OpenLink: cannot start " << argv[0] << ": " << std::strerror(error) << "\n";
        return false;
    }
    // Reaped on the side, so the frame never waits for the browser to come up.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}
#else
bool LaunchWithSystem(const std::vector<std::string>& argv) {
    // SDL needs no program name, so only the last argument is used.
    if (SDL_OpenURL(argv.back().c_str()) == 0) return true;
    std::cerr << "OpenLink: cannot open the address: " << SDL_GetError() << "\n";
    return false;
}
#endif

LinkLauncher& CurrentLauncher() {
    static LinkLauncher launcher = LaunchWithSystem;
    return launcher;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithIgnoringCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool OpenLink(std::string_view url) {
    if (!IsOpenableLink(url)) {
        std::cerr << "OpenLink: refused an address that is not a plain http(s) link\n";
        return false;
    }
    return CurrentLauncher()({"xdg-open", std::string(url)});
}

LinkLauncher SetLinkLauncher(LinkLauncher launcher) {
    LinkLauncher previous = std::move(CurrentLauncher());
    // An empty launcher restores the system one, so OpenLink always has something to call.
    CurrentLauncher() = launcher ? std::move(launcher) : LinkLauncher(LaunchWithSystem);
    return previous;
}

}  // namespace ka
