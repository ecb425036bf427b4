/*
 * Notes SIGTERM and SIGINT in a process-wide flag that loops poll, and restores the earlier
 * handlers afterwards.
 */
#include "engine/loop/QuitSignals.h"

#include <csignal>

namespace ka {
namespace {

// A handler may interrupt any instruction; this type is one the language lets it write.
volatile std::sig_atomic_t received = 0;

extern "C" void NoteQuit(int) { received = 1; }

using Handler = void (*)(int);
Handler previousTerm = SIG_DFL;
Handler previousInt = SIG_DFL;

}  // namespace

QuitSignals::QuitSignals() {
    received = 0;
    previousTerm = std::signal(SIGTERM, NoteQuit);
    previousInt = std::signal(SIGINT, NoteQuit);
}

QuitSignals::~QuitSignals() {
    std::signal(SIGTERM, previousTerm);
    std::signal(SIGINT, previousInt);
    received = 0;
}

bool QuitSignals::Received() { return received != 0; }

}  // namespace ka
