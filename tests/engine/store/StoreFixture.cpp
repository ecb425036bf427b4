/*
 * Lets store tests look at the store from outside: a scan of the folder for temporary files, a
 * count of the lines written to stderr, and a run in a forked child whose findings come back as
 * text through a pipe.
 */
#include "StoreFixture.h"

#include <algorithm>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace ka {
namespace {

constexpr uid_t Nobody = 65534;
constexpr char CannotBecomeNobody = '\x01';

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

std::vector<std::filesystem::path> StoreFixture::TempFiles() const {
    std::vector<std::filesystem::path> found;
    const std::string prefix = std::string(KeyValueStore::FileName) + ".tmp";
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

std::size_t StoreFixture::LinesSaid(const std::function<void()>& action, std::string* said) {
    testing::internal::CaptureStderr();
    action();
    const std::string text = testing::internal::GetCapturedStderr();
    if (said) *said = text;
    // Counts newlines, so a last line without one is not counted.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::optional<std::string> StoreFixture::AsAnotherUser(const std::function<std::string()>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe to the child";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string found;
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) found = std::string(1, CannotBecomeNobody);
        else found = body();
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], found.data(), found.size());
        // Ends the child here, without exit handlers and without returning into its copy of the
        // test runner.
        std::_Exit(0);
    }
    ::close(pipe[1]);
    // Reading ends only when no write end is open, so the parent has to close its own first.
    // Draining before waitpid keeps a child with a long reply from blocking on a full pipe.
    const std::string found = ReadAll(pipe[0]);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (found == std::string(1, CannotBecomeNobody)) return std::nullopt;
    if (!WIFEXITED(status)) return "the child did not end normally";
    return found;
}

}  // namespace ka
