#pragma once
#include "support/GameTest.h"

namespace game {

// The controllers' test scene: a main camera with its controller, the router with the grab, select
// and spawn controllers, a canvas with the selection box, and a floor.
class ControllersTest : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/input/assets"; }

    void SetUp() override {
        GameTest::SetUp();
        Load("ControllersTest");
        Frames(2);
    }
};

}  // namespace game
