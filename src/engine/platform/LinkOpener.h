#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// Starts the program that shows a page; receives its whole argument vector, the address as one
// entry. Returns whether the program could be started.
using LinkLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Only plain web addresses: http:// or https:// (any case) with a host, and no spaces or
// control characters. Anything else could make the system open a local file or a script.
bool IsOpenableLink(std::string_view url);

// Shows the address in the system browser, never through a shell; false when it is refused or
// no browser could be started.
bool OpenLink(std::string_view url);

// Swaps how pages are shown (tests watch what would be started); an empty launcher brings back
// the system's. Returns the launcher it replaces.
LinkLauncher SetLinkLauncher(LinkLauncher launcher);

}  // namespace ka
