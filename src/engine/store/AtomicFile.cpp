/*
 * Replaces a file through a temporary one written beside it, and clears away temporary files that
 * interrupted writes left. A write runs strictly in order: create the temporary file, write it,
 * sync it, close it, rename it over the target, then sync the folder. The temporary name carries
 * the pid and a per-process count, and the clean-up reads that same shape back to decide whose
 * file it is looking at. A failure up to and including the rename unlinks the temporary file and
 * leaves the target alone.
 */
#include "engine/store/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ka {
namespace {

constexpr const char* TempMark = ".tmp-";
// A write takes milliseconds; a temporary file older than this is left over whatever its pid says,
// which a later process may have been given.
constexpr auto WriteUnderWayAtMost = std::chrono::minutes(1);

std::string Describe(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write may take only part of the bytes: with 10 given and 4 taken, the view shrinks to the last 6
// and the loop goes on. An empty view writes nothing and succeeds.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Without this the rename itself may still be lost by a power cut, bringing back the old file.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The pid in the rest of a temporary file's name, "<pid>-<write>"; none for a name of another shape.
std::optional<long> WriterOf(std::string_view rest) {
    // "4021-7" gives 4021, while "4021", "-7" and "40x-7" give none. The limit of 18 digits keeps
    // std::stol within the range of a 64-bit long.
    const std::size_t dash = rest.find('-');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.size() <= 18 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return std::nullopt;
    return std::stol(std::string(rest.substr(0, dash)));
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& file) {
    // Atomic, so writes on two threads get different numbers and so different files.
    static std::atomic<unsigned> writes{0};
    std::filesystem::path temp = file;
    temp += TempMark + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    return temp;
}

int RemoveLeftoverTempFiles(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + TempMark;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::optional<long> pid = WriterOf(std::string_view(name).substr(prefix.size()));
        if (!pid) continue;
        std::error_code unknown;
        const auto written = std::filesystem::last_write_time(it->path(), unknown);
        // With no readable age the file does not count as old, and the pid alone decides.
        const bool old = !unknown && now - written > WriteUnderWayAtMost;
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it does
        // not; EPERM would mean it does but belongs to another user, so that file stays.
        if (old || *pid == ::getpid() || (::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            if (std::filesystem::remove(it->path(), ignored)) ++removed;
        }
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error, const AtomicWriteHook& hook) {
    const auto reach = [&hook](AtomicWriteStep step) {
        if (hook) hook(step);
    };
    const std::filesystem::path temp = AtomicTempPath(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, contents);
    if (!ok) error = Describe("cannot write", temp);
    if (ok) reach(AtomicWriteStep::TempWritten);
    if (ok && ::fsync(fd) != 0) {
        error = Describe("cannot sync", temp);
        ok = false;
    }
    // Closed after a failure too, so the descriptor does not leak; the test of `ok` keeps an
    // earlier reason from being replaced by this one.
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok) reach(AtomicWriteStep::TempSynced);
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = Describe("cannot rename over", file);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    reach(AtomicWriteStep::Renamed);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!SyncFolder(folder)) {
        // The new file is in place and readable; only its survival of a power cut is in doubt.
        error = Describe("cannot sync folder", folder);
        return false;
    }
    return true;
}

}  // namespace ka
