// The play screen on the screens phones and tablets have: every panel on screen and clear of the
// others in each state it is shown in, buttons a thumb can hit and labels an eye can read.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/Item.h"
#include "game/ui/ItemMenu.h"
#include "game/ui/ItemUI.h"
#include "game/ui/PlayFixture.h"
#include "game/ui/UIController.h"
#include "support/LiveRef.h"

namespace {

struct Aspect {
    const char* name;
    glm::ivec2 size;
};

struct Box {
    glm::vec2 lo, hi;
    bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

class PlayLayout : public testsupport::PlayFixture, public ::testing::WithParamInterface<Aspect> {
protected:
    void SetUp() override {
        screenSize = GetParam().size;
        PlayFixture::SetUp();
    }
    Box ScreenBox(const std::string& path) {
        const auto corners = Rect(path).GetScreenCorners();
        Box box{corners[0], corners[0]};
        for (glm::vec2 c : corners) box = {glm::min(box.lo, c), glm::max(box.hi, c)};
        return box;
    }
    // Pixels that a thing of `units` at 720 px on the shorter side takes on this screen.
    float AtThisScreen(float units) const {
        return units * static_cast<float>(std::min(screenSize.x, screenSize.y)) / 720.0f;
    }
    void ExpectOnScreenAndApart(const std::vector<std::string>& panels) {
        const glm::vec2 screen(screenSize);
        for (size_t i = 0; i < panels.size(); ++i) {
            const Box a = ScreenBox(panels[i]);
            EXPECT_TRUE(a.lo.x >= -0.5f && a.lo.y >= -0.5f && a.hi.x <= screen.x + 0.5f && a.hi.y <= screen.y + 0.5f)
                << panels[i] << " reaches off the screen";
            for (size_t j = i + 1; j < panels.size(); ++j)
                EXPECT_FALSE(a.Overlaps(ScreenBox(panels[j]))) << panels[i] << " overlaps " << panels[j];
        }
    }
};

TEST_P(PlayLayout, EveryPanelIsOnScreenAndClearOfTheOthersInEachState) {
    const std::vector<std::string> always{"Inventory", "Inventory/Close", "Top", "StopFollowing", "MenuButton"};
    auto& controls = *Screen("").GetComponent<game::UIController>();
    controls.ShowFollowButton();
    Frames(2);
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), always.begin(), always.end());
        return more;
    };
    ExpectOnScreenAndApart(with({"OpenConnections"}));

    TapElement("OpenConnections");
    Frames(20);
    ExpectOnScreenAndApart(with({"Connections", "Connections/Close"}));
    TapElement("Connections/Close");
    Frames(20);

    testsupport::LiveRef<ka::SceneObject> crate = Spawn("Crate", {1, 0.5f});
    Frames(2);
    controls.ShowActivateButton(crate->GetComponent<game::Item>());
    Frames(20);
    ExpectOnScreenAndApart(with({"OpenConnections", "ActivateLeft", "ActivateRight"}));
    controls.HideActivateButton(nullptr);

    // The item menu floats over the scene beside the finger, on top of the rest: it only has to be
    // on screen (ItemMenuPlacement below).
    Screen("ItemMenu").GetComponent<game::ItemMenu>()->ShowMenuItem(*crate);
    Frames(2);
    ExpectOnScreenAndApart({"ItemMenu/Menu"});

    // The overlays cover the rest while they are up: each has only to be whole on the screen.
    controls.OnClickPauseMenu();
    Frames(20);
    ExpectOnScreenAndApart({"MenuPause/Panel"});
    controls.OnClickSettings();
    Frames(20);
    ExpectOnScreenAndApart({"MenuPause/Settings"});
    controls.OnClickShowGuide();
    Frames(20);
    ExpectOnScreenAndApart({"Guide/Panel"});
}

// Wherever the double tap lands, the menu opens by the finger and it and its scale panel stay
// whole on the screen; a human's command rows make the menu taller and it still fits.
TEST_P(PlayLayout, ItemMenuPlacementKeepsEveryPanelOnScreenWhereverTheDoubleTapIs) {
    auto& menu = *Screen("ItemMenu").GetComponent<game::ItemMenu>();
    const glm::vec2 screen(screenSize);
    struct Spot {
        const char* name;
        glm::vec2 at;  // fraction of the screen
        const char* item;
    };
    const Spot spots[] = {{"middle", {0.6f, 0.5f}, "Crate"},     {"right edge", {0.97f, 0.45f}, "Crate"},
                          {"low right", {0.9f, 0.06f}, "Crate"}, {"high right", {0.9f, 0.8f}, "Human"},
                          {"low middle", {0.55f, 0.1f}, "Human"}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.name);
        const glm::vec2 finger = s.at * screen;
        testsupport::LiveRef<ka::SceneObject> item = Spawn(s.item, glm::vec2(ka::Camera::Main(Context())->ScreenToWorldPoint(finger)));
        for (game::Item* part : item->GetComponentsInChildren<game::Item>()) part->Freeze();
        Frames(2);
        ka::SceneObject* touched = item->Find("BodyCenter") ? item->Find("BodyCenter") : &*item;
        const glm::vec2 at = ScreenOf(touched->GetTransform().Position2D());
        Tap(at);
        Tap(at);
        ASSERT_TRUE(menu.IsOpenItemMenu());
        Frames(2);
        ExpectOnScreenAndApart({"ItemMenu/Menu"});
        const Box box = ScreenBox("ItemMenu/Menu");
        EXPECT_LT(std::abs(std::clamp(at.x, box.lo.x, box.hi.x) - at.x), 1) << "opens beside the finger";
        Seconds(0.4f);
        TapElement("ItemMenu/Menu/Resize");
        ASSERT_TRUE(Screen("ItemMenu/ScaleMenu").ActiveInHierarchy());
        ExpectOnScreenAndApart({"ItemMenu/ScaleMenu"});
        menu.HideMenuItem();
        item->Destroy();
        Seconds(0.4f);
    }
}

TEST_P(PlayLayout, ButtonsTakeAThumbAndLabelsReadAtTwentyPixels) {
    TapElement("OpenConnections");
    Frames(20);
    int buttons = 0, labels = 0;
    for (ka::Button* button : Screen("").GetComponentsInChildren<ka::Button>()) {
        const auto corners = button->GetComponent<ka::RectTransform>()->GetScreenCorners();
        const glm::vec2 size = glm::abs(corners[2] - corners[0]);
        EXPECT_GE(std::min(size.x, size.y), AtThisScreen(48) - 0.01f) << button->Object().Name();
        ++buttons;
    }
    const float scale = Screen("").GetComponent<ka::Canvas>()->EffectiveScale();
    for (ka::Text* text : Screen("").GetComponentsInChildren<ka::Text>()) {
        EXPECT_GE(text->FontSize * scale, AtThisScreen(20) - 0.01f) << text->Object().Name();
        ++labels;
    }
    EXPECT_GT(buttons, 10);
    EXPECT_GT(labels, 10);
}

TEST_P(PlayLayout, AtTheStartingZoomEveryWorldTexelIsWholeScreenPixels) {
    const float pixelsPerTexel = ka::Camera::Main(Context())->PixelsPerUnit() / 32;
    EXPECT_GE(pixelsPerTexel, 1);
    EXPECT_NEAR(pixelsPerTexel, std::round(pixelsPerTexel), 1e-4f);
}

// Thumbnails compare truly: a big crate's card shows it half as big again as a crate's.
TEST_P(PlayLayout, EveryThumbnailShowsItsItemAtOneScaleOfItsWorldSize) {
    std::vector<float> scales;
    for (game::ItemUI* card : Screen("Inventory").GetComponentsInChildren<game::ItemUI>(true)) {
        ka::SceneObject* item = Spawn(card->Template(), {0, 30});
        // The item's own picture, unless the card shows the whole of several parts (a ragdoll's
        // limbs, a car on its wheels).
        const std::string picture = card->Object().Find("Picture")->GetComponent<ka::Image>()->SpriteName();
        glm::vec2 world{0, 0};
        auto* own = item->GetComponent<ka::SpriteRenderer>();
        if (own && own->Sprite == picture) {
            world = own->LocalBounds().Size();
        } else {
            ka::Rect bounds = item->GetComponentInChildren<ka::SpriteRenderer>()->WorldBounds();
            for (ka::SpriteRenderer* sprite : item->GetComponentsInChildren<ka::SpriteRenderer>())
                bounds = ka::Rect::FromMinMax(glm::min(bounds.Min(), sprite->WorldBounds().Min()),
                                              glm::max(bounds.Max(), sprite->WorldBounds().Max()));
            world = bounds.Size();
        }
        const glm::vec2 shown = card->Object().Find("Picture")->GetComponent<ka::RectTransform>()->Rect().size;
        EXPECT_NEAR(shown.x / world.x, shown.y / world.y, 1e-3f) << card->Template() << " keeps its shape";
        scales.push_back(shown.x / world.x);
        item->Destroy();
    }
    ASSERT_GT(scales.size(), 8u);
    for (size_t i = 0; i < scales.size(); ++i) EXPECT_NEAR(scales[i], scales.front(), 1e-3f) << "card " << i;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayLayout,
                         ::testing::Values(Aspect{"Wide16x9", {1280, 720}}, Aspect{"Phone19x9", {2340, 1080}},
                                           Aspect{"Tablet4x3", {960, 720}}, Aspect{"Upright9x19", {720, 1560}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
