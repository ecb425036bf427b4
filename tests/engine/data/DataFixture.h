#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DataProbe.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "support/TempFolder.h"

namespace ka::test {

// A fresh asset root in a temporary folder, overlaid on the shipped one for the test's length, and
// an engine that knows the engine's types and the DataProbe.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogQuiet(true);
        NewEngine();
    }
    void TearDown() override {
        engine.reset();
        SetLogQuiet(false);
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A template made in the scene, or null with its error as the test's failure.
    SceneObject* Made(const std::string& name, glm::vec2 at, float rotation = 0) {
        const Loaded<SceneObject*> made = TryInstantiate(*engine, name, at, rotation);
        EXPECT_TRUE(made) << made.Why();
        return made ? made.Value() : nullptr;
    }
    // Whether the scene loaded; when not, its error is the test's failure.
    bool SceneLoads(const std::string& name) {
        const Loaded<void> loaded = LoadSceneNow(*engine, name);
        EXPECT_TRUE(loaded) << loaded.Why();
        return static_cast<bool>(loaded);
    }

    // A clean start: the old engine goes first, clock, scene and loaded assets with it.
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<Engine>(std::vector<std::filesystem::path>{root, KA_ASSET_DIR});
        RegisterEngineTypes(engine->Types());
        RegisterDataProbe(engine->Types());
    }

private:
    testsupport::TempFolder _folder{"ka-data"};

protected:
    const std::filesystem::path root = _folder.Path();
    std::unique_ptr<Engine> engine;
};

}  // namespace ka::test
