// One libFuzzer target per loader, built by `make fuzz` as fuzz_<loader> with KA_FUZZ_FEED naming
// the loader. A crash, a sanitizer report, an exception no loader should throw or an error that
// does not say which file is at fault all end the run with the input saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/LoaderFeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: at exit the engine's own statics may already be gone.
    static ka::fuzz::LoaderFeeds* const feeds = new ka::fuzz::LoaderFeeds;
    [[maybe_unused]] static const int cleanup = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(feeds->Folder(), ignored);
    });
    const ka::fuzz::FeedResult result = feeds->Feed(KA_FUZZ_FEED, {reinterpret_cast<const char*>(data), size});
    if (!result.namesFile) {
        std::fprintf(stderr, "error without a file name: %s\n", result.error.c_str());
        std::abort();
    }
    return 0;
}
