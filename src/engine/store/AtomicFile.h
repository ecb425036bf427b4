#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// The points inside an atomic write at which a kill would leave a different state on disk.
enum class AtomicWriteStep {
    TempWritten,  // the new contents are in the temporary file, maybe not on disk yet
    TempSynced,   // the temporary file is on disk, the old file still in place
    Renamed,      // the new file has replaced the old one; the folder entry is not synced yet
};
// Called as each step is reached; tests end the process there to play a kill.
using AtomicWriteHook = std::function<void(AtomicWriteStep)>;

// A fresh temporary file beside `file` for one write: named after the process and the write, so
// that two running copies of the game never write into each other's. A kill can leave it behind.
std::filesystem::path AtomicTempPath(const std::filesystem::path& file);
// Removes the temporary files beside `file` that writes left behind, and returns how many it
// removed: those of processes no longer running, of this process (an earlier one with its pid),
// and any older than a minute whatever their pid, since pids are given out again. Only a fresh
// one of another running process is kept: that may be a write under way in a second copy.
int RemoveLeftoverTempFiles(const std::filesystem::path& file);

// Replaces `file` with `contents` so that at any moment the file is either whole and old or
// whole and new: write a temporary file in the same folder, sync it, rename it over `file`, sync
// the folder. On failure returns false with the reason in `error`, and `file` is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error, const AtomicWriteHook& hook = {});

}  // namespace ka
