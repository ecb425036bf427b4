// A sliced image is kept as one picture between frames; what the player sees must not change.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/runtime/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/Transform.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "support/FrameDifference.h"

namespace ka {
namespace {

// Ground gives translucent panels a colour to blend with. Mask is stretched over the screen, so
// its SizeDelta is what it adds to the screen's size. Panel hangs from one corner with its pivot
// there, so its AnchoredPosition is that corner's place on the screen.
constexpr const char* Tree = R"(
    {"name": "Canvas", "components": [{"type": "Canvas", "ScaleMode": "ConstantPixelSize"}], "children": [
      {"name": "Ground", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                                        {"type": "Image", "Color": "#30a050"}]},
      {"name": "Mask", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                                      {"type": "RectMask"}],
       "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0]},
                                         {"type": "Image", "Sprite": "ui/button", "Type": "Sliced", "Border": 12}]}]}]})";

class SlicedPicture : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the renderer and the Ui exist
    // before the tree does. The component types have to be registered before BuildTree looks them
    // up by name.
    SlicedPicture() {
        RegisterEngineTypes(engine.Types());
        // The same size as the renderer's, and with ConstantPixelSize one unit is one pixel, so
        // the fractions in the cases are fractions of a pixel.
        ui.SetScreenSize({160, 100});
        ObjectBuilder builder(TemplateLibrary::Of(engine), "test.json");
        engine.Attach(builder.BuildTree(nlohmann::json::parse(Tree), ""));
        engine.Frame(1.0f / 60);
    }
    std::vector<std::uint8_t> Frame() {
        renderer.DrawFrame();
        return renderer.FramePixels();
    }
    // The path has to be one in Tree, as the result of Find is dereferenced unchecked.
    SceneObject& Object(const char* path) { return *engine.Find(path); }
    Image& Panel() { return *Object("Canvas/Mask/Panel").GetComponent<Image>(); }
    RectTransform& PanelRect() { return *Object("Canvas/Mask/Panel").GetComponent<RectTransform>(); }

    Engine engine;
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.width = 160, .height = 100, .headless = true});
    Ui& ui = engine.Emplace<Ui>();
};

// The picture shows the very pixels the nine slices draw straight onto the screen: tinted
// half-transparent over a coloured ground, off whole pixels, with squeezed borders, turned, clipped
// by a mask, and each time after the one before changed its size, border or colour.
TEST_F(SlicedPicture, ShowsThePixelsItsSlicesDrawDirectly) {
    struct Case {
        const char* name;
        glm::vec2 position, size;
        float borderScale;
        float angle;
        Color color;
        glm::vec2 maskSize{0, 0};  // added to the screen: negative cuts the panel's right and top off
    };
    // The order matters, since each case starts from the picture the one before left. The third
    // moves the second by (2, 3), from (17.3, 9.6) to (19.3, 12.6), and changes nothing else; the
    // fourth changes only the colour. In the squeezed case the panel is 14.2 by 9.9, less than two
    // borders of 12.
    const Case cases[] = {
        {"whole pixels", {20, 12}, {64, 40}, 1, 0, Color::White()},
        {"parts of pixels", {17.3f, 9.6f}, {70.45f, 41.7f}, 1.5f, 0, {0.88f, 0.75f, 1.0f, 0.7f}},
        {"the same rectangle moved by whole pixels", {19.3f, 12.6f}, {70.45f, 41.7f}, 1.5f, 0, {0.88f, 0.75f, 1.0f, 0.7f}},
        {"another colour", {19.3f, 12.6f}, {70.45f, 41.7f}, 1.5f, 0, {0.2f, 0.4f, 1.0f, 1.0f}},
        {"borders squeezed", {30.5f, 20.25f}, {14.2f, 9.9f}, 2, 0, Color::White()},
        {"turned", {60.2f, 10.7f}, {50, 30}, 1, 25, {1, 1, 1, 0.5f}},
        {"clipped by its mask", {100.4f, 60.5f}, {70, 50}, 1, 0, Color::White(), {-20, -15}},
        {"hanging off the screen", {130.6f, -10.2f}, {60, 40}, 1, 0, Color::White()},
    };
    Image& panel = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRect().SetAnchoredPosition(c.position);
        PanelRect().SetSizeDelta(c.size);
        Object("Canvas/Mask/Panel").GetTransform().SetLocalAngle(c.angle);
        Object("Canvas/Mask").GetComponent<RectTransform>()->SetSizeDelta(c.maskSize);
        panel.BorderScale = c.borderScale;
        panel.SetColor(c.color);
        // The engine advances once after the changes and not between the two draws, so both draws
        // show the same scene.
        engine.Frame(1.0f / 60);

        // The flag is the only difference between the two draws: on for the kept picture, off for
        // the slices drawn straight to the screen.
        renderer.KeepInterfacePictures = true;
        const std::vector<std::uint8_t> kept = Frame();
        renderer.KeepInterfacePictures = false;
        const std::vector<std::uint8_t> direct = Frame();
        EXPECT_EQ(testsupport::FrameDifference(kept, direct, 160), "") << "the kept picture against the slices drawn directly";

        // Two frames that both lack the panel would also be equal, so the panel is switched off to
        // show that it had changed the pixels. It is switched on again for the next case.
        panel.SetEnabled(false);
        EXPECT_FALSE(Frame() == direct) << "the panel shows over the ground";
        panel.SetEnabled(true);
    }
}

// A picture belongs to the renderer that made it: with that renderer gone the image draws on the
// next one, and going away later it frees nothing twice (the sanitizers would say).
TEST(SlicedPictureLife, OutlivesItsRendererAndIsMadeAgainOnTheNext) {
    Engine engine;
    RegisterEngineTypes(engine.Types());
    // This engine has a Ui but no renderer of its own; the renderers are made and dropped in the
    // loop while the image lives on.
    Ui& ui = engine.Emplace<Ui>();
    ui.SetScreenSize({160, 100});
    ObjectBuilder builder(TemplateLibrary::Of(engine), "test.json");
    engine.Attach(builder.BuildTree(nlohmann::json::parse(Tree), ""));
    engine.Frame(1.0f / 60);
    SceneObject& object = *engine.Find("Canvas/Mask/Panel");
    object.GetComponent<RectTransform>()->SetAnchoredPosition({20, 20});
    object.GetComponent<RectTransform>()->SetSizeDelta({80, 50});
    engine.Frame(1.0f / 60);
    const Image& panel = *object.GetComponent<Image>();

    // The first round leaves the image with a picture whose renderer is gone; the second has to
    // draw correctly from that state.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Declared inside the loop, so it is destroyed at the end of each round.
        std::optional<Renderer> renderer;
        renderer.emplace(engine, RendererOptions{.width = 160, .height = 100, .headless = true});
        // The Ui is bypassed: the drawer calls the image's Draw directly and holds the panel by
        // reference, so the panel must outlive it.
        const auto drawer = renderer->AddScreenDrawer(0, [&](Renderer& r) { panel.Draw(r, {}); });
        renderer->DrawFrame();
        // The middle of the panel: 20 + 80 / 2 = 60 and 20 + 50 / 2 = 45.
        EXPECT_GT(renderer->PixelAt(60, 45).a, 0.9f) << "the panel is drawn";
        const std::vector<std::uint8_t> kept = renderer->FramePixels();
        // The frame above used the renderer's initial setting; this one draws the slices directly
        // for comparison.
        renderer->KeepInterfacePictures = false;
        renderer->DrawFrame();
        EXPECT_EQ(testsupport::FrameDifference(renderer->FramePixels(), kept, 160), "");
        renderer->KeepInterfacePictures = true;
        renderer->RemoveScreenDrawer(drawer);
    }
    // The image goes after both renderers have gone. The flush carries out the destruction here,
    // while the engine still stands, instead of leaving it to the engine's own end.
    object.Destroy();
    engine.FlushDestroyed();
}

}  // namespace
}  // namespace ka
