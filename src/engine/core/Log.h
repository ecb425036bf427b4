#pragma once
#include <string>
#include <string_view>

namespace ka {

// Messages for developers and modders (bad files, platform failures). The game itself logs nothing.
enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }

// Tests silence the log or capture the last error.
void SetLogQuiet(bool quiet);
const std::string& LastLoggedError();

}  // namespace ka
