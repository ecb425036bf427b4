// Every test program starts here. Types are no longer registered for the whole program: a test
// registers what it needs on its own engine's registry, as the runtime does on its own.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
