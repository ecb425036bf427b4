/*
 * Writes prefixed messages to stderr, sharing one quiet switch and one last-error text across the
 * process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace ka {
namespace {
bool quietLog = false;
std::string lastError;
}  // namespace

void Log(LogLevel level, std::string_view message) {
    // Kept before the quiet check, so silenced errors are still captured.
    if (level == LogLevel::Error) lastError = std::string(message);
    if (quietLog) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void SetLogQuiet(bool quiet) { quietLog = quiet; }
const std::string& LastLoggedError() { return lastError; }

}  // namespace ka
