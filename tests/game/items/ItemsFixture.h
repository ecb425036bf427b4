#pragma once
// The shipped play map under a camera like the play scene's, with helpers to reach items.
#include <filesystem>
#include <string>

#include "engine/core/scene/SceneObject.h"
#include "support/GameTest.h"

namespace itemtests {

class ItemsFixture : public testsupport::GameTest {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/items/assets"; }
    void SetUp() override {
        GameTest::SetUp();
        Load("ItemsYard");
    }

    template <class T>
    T* SpawnAs(const std::string& name, glm::vec2 at) {
        ka::SceneObject* object = Spawn(name, at);
        T* item = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
};

}  // namespace itemtests
