// Every test program starts here: the engine's component types are registered before the first
// test, as the runtime does, so that tests that make a bare Engine can still load data.
#include <gtest/gtest.h>

#include "engine/automation/EngineTypes.h"
#include "engine/core/TypeInfo.h"

int main(int argc, char** argv) {
    ka::RegisterEngineTypes(ka::TypeRegistry::Default());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
