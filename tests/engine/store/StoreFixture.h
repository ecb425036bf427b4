#pragma once
// A fresh folder for the player's store, and ways to look at what the store left in it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace ka {

class StoreFixture : public testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / KeyValueStore::FileName; }
    std::filesystem::path Aside(int n) const {
        std::filesystem::path aside = File();
        return aside += ".corrupt-" + std::to_string(n);
    }
    // Temporary files of writes, finished or not, beside the store's file.
    std::vector<std::filesystem::path> TempFiles() const;
    // The lines a store said on stderr while `action` ran.
    static std::size_t LinesSaid(const std::function<void()>& action, std::string* said = nullptr);

    // Runs `body` in a forked child as a user the folder's permissions hold back: the test's own
    // user, or nobody when the tests run as root (as the CI does), since root reads and writes
    // whatever the modes say; the test gives the folder the mode it needs. Returns what the child
    // found wrong, empty when nothing; none when root cannot become nobody (the test then skips).
    std::optional<std::string> AsAnotherUser(const std::function<std::string()>& body);
    static constexpr const char* CannotHoldBack = "running as root, and cannot become nobody to be held back by file modes";

    testsupport::TempFolder _folder;
};

}  // namespace ka
