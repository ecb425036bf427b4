/*
 * Reads a regular file of limited size whole, and turns each way that can end into an outcome. The
 * kind and size are checked twice, by path before opening and on the open descriptor after, and
 * the size once more by count as the bytes arrive. An ending other than success returns a fresh
 * result, so text read so far is dropped.
 */
#include "engine/store/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ka {
namespace {

using Outcome = RegularFileRead::Outcome;

RegularFileRead Ending(Outcome outcome, std::string reason = {}) {
    RegularFileRead read;
    read.outcome = outcome;
    read.reason = std::move(reason);
    return read;
}

RegularFileRead SystemError(const char* what, int error) {
    // ENOTDIR means a part of the path is not a folder, so the file cannot exist either.
    if (error == ENOENT || error == ENOTDIR) return Ending(Outcome::Missing);
    if (error == EACCES || error == EPERM) return Ending(Outcome::NoPermission, std::strerror(error));
    return Ending(Outcome::Failed, std::string(what) + ": " + std::strerror(error));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

std::string NotAFile(mode_t mode) { return std::string("it is ") + KindOf(mode) + ", not a regular file"; }

std::string TooLarge(std::uintmax_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// Closes the descriptor on every way out of the reader. Copying is off because two owners would
// close the same number twice, the second time perhaps another file's.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    // Looked at before opening: opening a device alone can have effects, and a FIFO's open waits.
    struct stat seen {};
    if (::stat(file.c_str(), &seen) != 0) return SystemError("cannot look at it", errno);
    if (!S_ISREG(seen.st_mode)) return Ending(Outcome::Refused, NotAFile(seen.st_mode));
    if (static_cast<std::uintmax_t>(seen.st_size) > maxBytes) return Ending(Outcome::Refused, TooLarge(maxBytes));

    // It may have been swapped since: the descriptor is what counts, opened so that nothing waits.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A failed open leaves -1, which the destructor skips.
    if (fd.Get() < 0) return SystemError("cannot open it", errno);
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) return SystemError("cannot look at it", errno);
    if (!S_ISREG(opened.st_mode)) return Ending(Outcome::Refused, NotAFile(opened.st_mode));
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) return Ending(Outcome::Refused, TooLarge(maxBytes));

    // A file that grows while it is read still stops one chunk past the limit.
    RegularFileRead read;
    read.outcome = Outcome::Read;
    // The size passed the check above, so no more than maxBytes is asked for here.
    read.text.reserve(static_cast<std::size_t>(opened.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return SystemError("cannot read it", errno);
        if (got == 0) break;
        read.text.append(chunk, static_cast<std::size_t>(got));
        // With a limit of 1048576 bytes and chunks of 16384, the text reaches at most 1064960
        // bytes before it is refused.
        if (read.text.size() > maxBytes) return Ending(Outcome::Refused, TooLarge(maxBytes));
    }
    return read;
}

}  // namespace ka
