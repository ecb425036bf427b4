#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// Told, from any thread, that a program a launcher started has ended.
using LaunchEnded = std::function<void()>;
// Starts the program that shows a page; receives its whole argument vector, the address as one
// entry, and calls `ended` once that program has ended. Returns whether it could be started.
using LinkLauncher = std::function<bool(const std::vector<std::string>& argv, LaunchEnded ended)>;

// The system's: xdg-open on a Linux desktop, started without a shell; elsewhere SDL's URL opener.
LinkLauncher SystemLinkLauncher();

// Only plain web addresses: http:// or https:// (any case) with a host, and no spaces or
// control characters. Anything else could make the system open a local file or a script.
bool IsOpenableLink(std::string_view url);

// Whether showing a page may start a program. A headless run (every scenario on a desktop is one)
// starts nothing: a scripted or stormy tap on "Rate" must not bring up a browser on the machine.
enum class LinkOpening { StartsPrograms, StartsNothing };

// Shows web pages in the system browser: an engine service, Context().Get<LinkOpener>(). Taps
// never become one process each: while a started program runs (up to LaunchPatience, since
// xdg-open may turn into the browser itself and live on) further addresses are dropped, and so
// is the same address again within RepeatWindow of the last time it was asked for.
class LinkOpener {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds RepeatWindow{2};
    static constexpr std::chrono::seconds LaunchPatience{10};

    explicit LinkOpener(LinkOpening opening, LinkLauncher launcher = SystemLinkLauncher(),
                        Clock clock = &std::chrono::steady_clock::now);

    // Shows the address, never through a shell; false when it is refused, dropped, withheld or
    // no browser could be started.
    bool Open(std::string_view url);

    // Swaps how programs are started (tests watch what would be started); an empty launcher
    // brings back the system's. A service that starts nothing still calls none.
    void SetLauncher(LinkLauncher launcher);

    // What a service that starts nothing was asked to open: how many addresses, and the last.
    int WithheldCount() const { return _withheldCount; }
    const std::string& LastWithheld() const { return _lastWithheld; }

private:
    LinkOpening _opening;
    LinkLauncher _launcher;
    Clock _clock;
    // Cleared by the launcher's `ended`, which may come after this service is gone.
    std::shared_ptr<std::atomic<bool>> _underWay = std::make_shared<std::atomic<bool>>(false);
    std::chrono::steady_clock::time_point _launchedAt;
    std::string _lastAsked;
    std::chrono::steady_clock::time_point _lastAskedAt;
    int _withheldCount = 0;
    std::string _lastWithheld;
};

}  // namespace ka
