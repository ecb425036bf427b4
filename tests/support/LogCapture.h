#pragma once
// What the log would have written while it lives, kept for the test instead of stderr: the
// messages a modder reads when something the game drops quietly went wrong.
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        ka::SetLogSink([this](ka::LogLevel level, std::string_view message) {
            if (level == ka::LogLevel::Error) _errors += std::string(message) + "\n";
        });
    }
    ~LogCapture() { ka::SetLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Errors() const { return _errors; }

private:
    std::string _errors;
};

}  // namespace testsupport
