#pragma once

namespace ka {

// While one of these lives, SIGTERM and SIGINT do not kill the process: they are noted, and every
// game loop ends at its next frame (GameLoop::QuitRequested), so a headless run stops cleanly
// with its files written. The handlers before it come back when it goes. A signal belongs to the
// whole process, so this is the one thing the loop reads that is not an engine's own.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool Received();
};

}  // namespace ka
