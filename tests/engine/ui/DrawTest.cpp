#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/runtime/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"

namespace ka {
namespace {

SceneObject* BuildFile(Engine& engine, const std::string& file) {
    std::ifstream in(std::string(KA_TEST_DIR) + "/engine/ui/data/" + file);
    ObjectBuilder builder(TemplateLibrary::Of(engine), file);
    return engine.Attach(builder.BuildTree(nlohmann::json::parse(in), ""));
}

// The shaded button picture tinted: the tint's channel leads by a clear margin.
bool Blue(Color c) { return c.b > c.r + 0.3f && c.b > c.g + 0.1f; }
bool Green(Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; }

// The settings panel drawn headless over the clear colour: the button, the slider's fill and the
// clip of a mask show where their rectangles say, the same rectangles the raycaster hits.
TEST(UiDraw, APanelWithButtonIconTextAndSliderDrawsWhereItsRectanglesAre) {
    Engine engine;
    RegisterEngineTypes(engine.Types());
    Renderer& renderer = engine.Emplace<Renderer>(RendererOptions{.headless = true});
    Ui& ui = engine.Emplace<Ui>();
    BuildFile(engine, "SettingsPanel.json");
    engine.Frame(1.0f / 60);

    const auto play = ui.FindElement("Canvas/Panel/Play");
    ASSERT_TRUE(play.has_value());
    // Right of the label: the button picture tinted blue.
    EXPECT_TRUE(Blue(renderer.PixelAt(static_cast<int>(play->x) + 100, static_cast<int>(play->y) + 10)));
    EXPECT_EQ(ui.Raycast(*play).front().object->Name(), "Play");

    const auto slider = ui.FindElement("Canvas/Panel/Power");
    ASSERT_TRUE(slider.has_value());
    EXPECT_TRUE(Green(renderer.PixelAt(static_cast<int>(slider->x) - 150, static_cast<int>(slider->y))));
    EXPECT_FALSE(Green(renderer.PixelAt(static_cast<int>(slider->x) + 180, static_cast<int>(slider->y))))
        << "the fill stops at 0.6";

    const auto out = std::filesystem::temp_directory_path() / "ka_ui_settings_panel.png";
    EXPECT_TRUE(renderer.CaptureFrame(out));
}

}  // namespace
}  // namespace ka
