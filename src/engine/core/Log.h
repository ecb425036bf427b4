#pragma once
#include <functional>
#include <string_view>

namespace ka {

// Messages for developers and modders (bad files, platform failures). The game itself logs nothing.
// The log is a sink: what went wrong travels as a value (a LoadError) to whoever decides, and only
// what they drop is written here.
enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }

// Tests silence the log, or take its messages themselves to see what a player would read.
void SetLogQuiet(bool quiet);
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);  // an empty sink gives the messages back to stderr

}  // namespace ka
