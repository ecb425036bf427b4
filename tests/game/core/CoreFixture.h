#pragma once
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/core/Settings.h"
#include "support/GameTest.h"

namespace game {

// The core test scenes, each with a Settings, a main camera and a Game, on a fresh settings store.
class CoreTest : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/core/assets"; }

    void SetUp() override {
        GameTest::SetUp();
        for (const char* key : {"FIRSTTIME", "ZOOMSENSATIVITY", "SCALETIME", "SOUND", "PP"})
            Context().Get<ka::KeyValueStore>().DeleteKey(key);
        Context().Get<ka::KeyValueStore>().Save();
        Load("CoreTest");
        Frames(1);
    }

    Game& TheGame() { return *Context().Find("Game")->GetComponent<Game>(); }
    ka::Camera& TheCamera() { return *Context().Find("Main Camera")->GetComponent<ka::Camera>(); }
};

}  // namespace game
