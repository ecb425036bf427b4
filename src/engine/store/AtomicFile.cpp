/*
 * Replaces a file so that readers see either the old contents or the new, never a half-written
 * mix. The contents go to a temporary file in the same folder, are synced and then renamed over
 * the target, and the folder is synced last. Temporary names carry the writer's process id, by
 * which RemoveLeftoverTempFiles tells abandoned files from those of a running process.
 */
#include "engine/store/AtomicFile.h"

#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace ka {
namespace {

constexpr const char* TempMark = ".tmp-";

// Reads errno, so it must be called before any other system call can overwrite it.
std::string Describe(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        // write may take only part of the contents or be interrupted by a signal; the loop carries
        // on with what is left.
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

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& file) {
    // Keeps names apart when several threads of one process write the same file.
    static std::atomic<unsigned> writes{0};
    std::filesystem::path temp = file;
    temp += TempMark + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    return temp;
}

int RemoveLeftoverTempFiles(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + TempMark;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // Parsing stops at the second dash: "1234-7" gives 1234, and a name without a number gives
        // 0.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 only tests whether the process exists. Any error but ESRCH, such as a lack of
        // permission, means it does, so its file stays.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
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
    // Synced before the rename; otherwise a power cut could leave the new name pointing at missing
    // data.
    if (ok && ::fsync(fd) != 0) {
        error = Describe("cannot sync", temp);
        ok = false;
    }
    // close stands first in the condition so that it also runs after a failure, while the earlier
    // error message is kept.
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok) reach(AtomicWriteStep::TempSynced);
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = Describe("cannot rename over", file);
        ok = false;
    }
    // Up to here the target is untouched, so removing the temporary file undoes everything.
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
