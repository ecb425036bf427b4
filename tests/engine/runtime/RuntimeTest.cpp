// Whole runtimes, one after the other in one process, as the tests and the tools make them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Runtime.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

// An empty overlay path leaves assetOverlay at its default, so the runtime finds the shipped
// assets alone.
RuntimeOptions Headless(const fs::path& overlay = {}) {
    RuntimeOptions options;
    options.headless = true;
    if (!overlay.empty()) options.assetOverlay = overlay;
    return options;
}

// The picture a sprite named "crate" shows in the runtime's scene.
std::shared_ptr<const Texture> CratePicture(Runtime& rt) {
    // Each call adds another "Crate" object to the scene. The name is set before GetSprite, which
    // looks the picture up by it.
    auto* sprite = rt.GetEngine().CreateObject("Crate")->AddComponent<SpriteRenderer>();
    sprite->Sprite = "crate";
    return sprite->GetSprite()->GetTexture();
}

TEST(Runtimes, OneAfterTheOtherSeeNothingOfEachOther) {
    const testsupport::TempFolder mod("ka-mod");
    fs::create_directories(mod.Path() / "sprites");
    fs::create_directories(mod.Path() / "templates");
    // The ball's picture goes in under the crate's name, so the width tells which root answered:
    // 24 from the overlay, 32 from the shipped assets.
    fs::copy_file(KA_ASSET_DIR "/sprites/ball.png", mod.Path() / "sprites/crate.png");
    std::ofstream(mod.Path() / "templates/OnlyInTheMod.json") << R"({"name": "OnlyInTheMod"})";

    {
        // The scope ends this runtime before the next is made. Its overlay, template, time scale,
        // frames and camera are each looked for again in the second one.
        Runtime modded(Headless(mod.Path()));
        EXPECT_EQ(CratePicture(modded)->Width(), 24) << "the overlay's picture wins";
        EXPECT_NE(Instantiate(modded.GetEngine(), "OnlyInTheMod", {0, 0}), nullptr);
        auto* camera = modded.GetEngine().CreateObject("Camera")->AddComponent<Camera>();
        modded.GetEngine().Time().SetTimeScale(0.5f);
        modded.Loop().RunFrames(10);
        EXPECT_EQ(Camera::Main(modded.GetEngine()), camera);
    }

    Runtime plain(Headless());
    Engine& engine = plain.GetEngine();
    EXPECT_EQ(CratePicture(plain)->Width(), 32) << "the shipped picture, not the last runtime's";
    // The failure comes back in the result, and Error() is read from it below, so the test must
    // stop here if the load succeeded.
    const Loaded<SceneObject*> unmodded = TryInstantiate(engine, "OnlyInTheMod", {0, 0});
    ASSERT_FALSE(unmodded);
    EXPECT_EQ(unmodded.Error().File(), "templates/OnlyInTheMod.json") << unmodded.Why();
    EXPECT_EQ(engine.Time().TimeScale(), 1);
    EXPECT_EQ(engine.Time().FrameCount(), 0u);
    EXPECT_EQ(Camera::Main(engine), nullptr) << "no camera of the last scene is left over";
    EXPECT_EQ(engine.LayerNames().NameToLayer("NoCollision"), 10) << "the project's layers, read afresh";
}

TEST(Runtimes, ChangingTheAssetRootsDropsEveryLoadedAssetAtOnce) {
    const testsupport::TempFolder mod("ka-mod");
    fs::create_directories(mod.Path() / "sprites");
    fs::copy_file(KA_ASSET_DIR "/sprites/ball.png", mod.Path() / "sprites/crate.png");
    Runtime rt(Headless());
    AssetDatabase& assets = rt.GetEngine().Assets();
    // The comparison below is of pointers, so an equal picture decoded a second time would fail
    // it.
    const auto shipped = Texture::Load(assets, "sprites/crate.png");
    EXPECT_EQ(Texture::Load(assets, "sprites/crate.png"), shipped) << "loaded once, then shared";
    EXPECT_GT(assets.Count(), 1u) << "the physics settings are in the same database";

    // Had the old 32-wide crate stayed cached, the load after this would return it and never look
    // in the overlay.
    assets.AddOverlay(mod.Path());
    EXPECT_EQ(assets.Count(), 0u);
    EXPECT_EQ(Texture::Load(assets, "sprites/crate.png")->Width(), 24);
    // The switch belongs to no runtime, so it is set back right after the one load that is
    // expected to complain.
    SetLogQuiet(true);
    EXPECT_EQ(Texture::Load(assets, "sprites/no_such_picture.png"), nullptr);
    SetLogQuiet(false);
    EXPECT_EQ(assets.Cached<Texture>("sprites/no_such_picture.png"), nullptr) << "a failed load is not kept";
}

}  // namespace
}  // namespace ka
