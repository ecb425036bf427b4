#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ka {

// What reading the player's file came to. Anything but a plain file is refused before a byte is
// read: a FIFO would block the start for ever, a link to /dev/zero would fill the memory, and a
// huge file is refused by its size alone.
struct RegularFileRead {
    enum class Outcome {
        Read,          // `text` holds the whole file
        Missing,       // nothing there
        NoPermission,  // there, but this user may not read it: it is not ours to judge or move
        Refused,       // not a regular file, or larger than allowed; `reason` says which
        Failed,        // the system could not read it; `reason` says why
    };
    Outcome outcome = Outcome::Missing;
    std::string text;
    std::string reason;
};

// Reads `file` whole if it is a regular file (or a link to one) of at most `maxBytes`, never
// waiting on it: the kind is checked before opening, the descriptor is opened without blocking
// and checked again, and the size is taken from the descriptor before reading.
RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace ka
