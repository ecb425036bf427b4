/*
 * Sends each message either to the installed sink or, when there is none, to stderr with a prefix
 * for its level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace ka {
namespace {
bool quietLog = false;
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
    // A sink gets its messages even while the log is quiet.
    if (Sink()) return Sink()(level, message);
    if (quietLog) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void SetLogQuiet(bool quiet) { quietLog = quiet; }
void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace ka
