#pragma once
// Humans standing on the long floor of the bodies' yard, and syringes put with their needles in a
// limb (or anywhere else).
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/bodies/BodiesFixture.h"
#include "game/syringes/SyringeItem.h"

namespace syringetests {

// The needle's trigger lies this far ahead of the syringe's origin.
constexpr float needleReach = 0.3f;
// Every shipped syringe empties in this long, after the second's pause.
constexpr float emptying = 2;

class SyringesFixture : public bodytests::BodiesFixture {
protected:
    std::filesystem::path Overlay() const override { return KA_TEST_DIR "/game/syringes/assets"; }
    void SetUp() override {
        GameTest::SetUp();
        Load("Ward");
        Frames(1);
    }

    // Needle first into whatever is at `needle`.
    game::SyringeItem* SpawnSyringe(const std::string& name, glm::vec2 needle) {
        ka::SceneObject* object = Spawn(name, needle - glm::vec2(needleReach, 0));
        return object ? object->GetComponent<game::SyringeItem>() : nullptr;
    }
    // A syringe far from everything, to hand to a body's operations directly.
    game::SyringeItem* Spare(const std::string& name = "SyringeDeath") {
        game::SyringeItem* syringe = SpawnSyringe(name, {30, 5});
        syringe->Freeze();
        return syringe;
    }
    int Layer(const char* name) const { return Context().LayerNames().NameToLayer(name); }

    static bool Blank(const ka::Color& c) { return c.r + c.g + c.b + c.a < 1e-4f; }
    static int BlankPixels(const ka::Texture& picture) {
        int count = 0;
        for (const ka::Color& c : picture.GetPixels()) count += Blank(c) ? 1 : 0;
        return count;
    }
    static int PixelCount(const ka::Texture& picture) { return picture.Width() * picture.Height(); }
    // Long enough for every limb's routine of one pixel per pause to end: a pause lasts at most
    // one frame more than asked, as routines are resumed once per frame.
    static float LongestRoutine(game::RagdollItem& body, float pause) {
        int most = 0;
        for (const game::Muscle& limb : body.Muscles()) most = std::max(most, PixelCount(*body.PictureOf(limb)));
        return static_cast<float>(most) * (pause + 1.0f / 60.0f) + 0.5f;
    }
};

}  // namespace syringetests
