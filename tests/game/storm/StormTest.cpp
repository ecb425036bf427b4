// A seeded storm of play through the real play scene and the game's input router: every template
// of the inventory spawned, random pairs joined with all four connections, joined ends deleted
// mid-swing, resizes through the item menu over the slider's whole range, flips, freezes, weapons
// fired, explosives set off, scene changes in the middle of a blast and fingers anywhere. After
// every frame every body and the camera are finite; a failure names the seed, the frame and the
// last events, so that the run can be played again.
//
// `make test` runs a short storm; a long one is a command:
//   KA_STORM_EVENTS=100000 KA_STORM_SEED=7 build/test/test_game_storm
// KA_STORM_TEMPLATES=SyringeAcid,Bat,Tyre spawns only those (of the inventory's), and
// KA_STORM_CAPTURE=DIR writes a picture of the screen every hundred events.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/GameLoop.h"
#include "engine/render/Renderer.h"
#include "game/items/Item.h"
#include "game/menus/MenuPause.h"
#include "game/menus/SceneChanger.h"
#include "game/ui/ItemUI.h"
#include "StormFixture.h"

namespace {

// Short enough for every `make test` under the sanitizers, long enough to pass every kind of event
// many times and every template at least once.
constexpr long shortStorm = 700;
constexpr unsigned defaultSeed = 20270102;
// More items than this and the storm deletes before it spawns: a crowd of a few dozen is what a
// player makes, and a bigger one only makes the storm slower.
constexpr size_t crowd = 24;
constexpr size_t eventsRemembered = 12;

long FromEnvironment(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value >= 0 ? value : otherwise;
}

class Storm : public stormtests::StormFixture {
protected:
    void SetUp() override {
        StormFixture::SetUp();
        ka::SetLogQuiet(true);
        // Read after every frame, whoever runs it: the storm's own steps and the fixture's taps and drags.
        runtime->Loop().SetFrameObserver([this] {
            ++frame;
            if (!failure.empty()) return;
            const std::string bad = FirstNonFinite();
            if (!bad.empty()) failure = bad + " is not finite at frame " + std::to_string(frame);
        });
    }
    void TearDown() override {
        runtime->Loop().SetFrameObserver({});
        ka::SetLogQuiet(false);
        StormFixture::TearDown();
    }

    // The templates of every inventory button, of every category, in the order the seed deals them.
    std::vector<std::string> InventoryTemplates() {
        std::vector<std::string> names;
        for (game::ItemUI* button : Context().FindComponents<game::ItemUI>(true))
            if (!button->Template().empty() && std::find(names.begin(), names.end(), button->Template()) == names.end())
                names.push_back(button->Template());
        std::sort(names.begin(), names.end());
        // A storm about a few templates (a replay that narrows a fault down) names them.
        if (const char* only = std::getenv("KA_STORM_TEMPLATES"); only && *only) {
            std::vector<std::string> chosen;
            std::stringstream list(only);
            for (std::string name; std::getline(list, name, ',');)
                if (std::find(names.begin(), names.end(), name) != names.end()) chosen.push_back(name);
            names = chosen;
        }
        std::shuffle(names.begin(), names.end(), random);
        return names;
    }
    // Whole items in the scene, not going away.
    std::vector<game::Item*> Items() {
        std::vector<game::Item*> out;
        for (game::Item* item : Context().FindComponents<game::Item>())
            if (!item->Object().Parent() && !item->Object().IsDestroying()) out.push_back(item);
        return out;
    }
    game::Item* AnyItem() {
        const std::vector<game::Item*> items = Items();
        return items.empty() ? nullptr : items[Pick(items.size())];
    }
    // A point of one of the item's bodies: a limb of a human, a wheel of a car.
    glm::vec2 PointOn(game::Item& item) {
        const std::vector<ka::RigidBody*> bodies = item.Object().GetComponentsInChildren<ka::RigidBody>();
        if (bodies.empty()) return item.GetTransform().Position2D();
        return bodies[Pick(bodies.size())]->GetTransform().Position2D();
    }
    glm::vec2 InView() {
        const glm::vec2 size = runtime->Input().ScreenSize();
        const ka::Camera& camera = *ka::Camera::Main(Context());
        return glm::vec2(camera.ScreenToWorldPoint({Between(0.2f, 0.95f) * size.x, Between(0.2f, 0.9f) * size.y}));
    }
    glm::vec2 AnyScreenPoint() {
        const glm::vec2 size = runtime->Input().ScreenSize();
        return {Between(0, size.x), Between(0, size.y)};
    }
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    bool Chance(float p) { return Between(0, 1) < p; }

    void Note(const std::string& event) {
        std::ostringstream line;
        line << "frame " << frame << ": " << event;
        last.push_back(line.str());
        if (last.size() > eventsRemembered) last.pop_front();
    }
    std::string Replay() const {
        std::ostringstream out;
        out << "seed " << seed << ", event " << eventIndex << "; replay with KA_STORM_SEED=" << seed
            << " KA_STORM_EVENTS=" << eventIndex + 1 << "\nlast events:";
        for (const std::string& line : last) out << "\n  " << line;
        return out.str();
    }

    // ---- the events ----

    void SpawnNext() {
        if (Items().size() >= crowd) return DeleteAny();
        const std::string& name = templates[spawned++ % templates.size()];
        const glm::vec2 at = InView();
        Note("spawn " + name + Where(at));
        Spawn(name, at, Chance(0.3f) ? Between(-180, 180) : 0);
    }
    void DeleteAny() {
        if (game::Item* item = AnyItem()) {
            Note("delete " + item->Object().TemplateName());
            item->Delete();
        }
    }
    void Join() {
        static const char* materials[] = {"Rope", "Spring", "Rod", "Weld"};
        game::Item* a = AnyItem();
        game::Item* b = AnyItem();
        if (!a || !b) return;
        const char* material = materials[Pick(std::size(materials))];
        const glm::vec2 from = PointOn(*a), to = PointOn(*b);
        Note(std::string("join ") + a->Object().TemplateName() + " to " + b->Object().TemplateName() + " by " + material);
        if (!PressConnection(material)) return;
        if (Connect(from, to)) ++counts.joins;
        if (Chance(0.7f)) PressConnection("Close");
    }
    void DeleteJoinedEnd() {
        const std::vector<game::Merge*> merges = Merges();
        if (merges.empty()) return Join();
        game::Merge& merge = *merges[Pick(merges.size())];
        ka::RigidBody* end = Chance(0.5f) ? merge.MainRigidBody() : merge.ConnectedRigidBody();
        game::Item* item = end ? end->Object().GetComponentInParent<game::Item>() : nullptr;
        if (!item) return;
        // Set swinging first, then deleted while it swings.
        for (ka::RigidBody* body : item->Object().GetComponentsInChildren<ka::RigidBody>())
            body->AddImpulse({Between(-3, 3), Between(0, 4)});
        Frames(static_cast<int>(Pick(8)) + 1);
        if (item->Object().IsDestroying()) return;
        Note("delete the joined end " + item->Object().TemplateName() + " mid-swing");
        item->Delete();
        ++counts.joinedEndsDeleted;
    }
    // The item menu on one item: a resize over the slider's range (its ends included), a flip, a
    // freeze, the collision switch, an activation, or the menu's delete.
    void ThroughTheMenu() {
        game::Item* item = AnyItem();
        if (!item) return;
        const glm::vec2 at = PointOn(*item);
        DoubleTap(at);
        if (!Menu().IsOpenItemMenu()) return;
        const std::string name = Menu().CurrentItem() ? Menu().CurrentItem()->Object().TemplateName() : "?";
        const int what = static_cast<int>(Pick(10));
        if (what < 4) {
            const float ends[] = {0, 1, Between(0, 1)};
            const float fraction = ends[Pick(3)];
            Note("resize " + name + " to " + std::to_string(fraction) + " of the slider" + Where(at));
            if (ResizeInMenu(fraction, Chance(0.8f))) ++counts.resizes;
        } else {
            static const char* buttons[] = {"Flip", "Freeze", "Collision", "Activate", "Activate", "Delete"};
            const char* button = buttons[what - 4];
            Note(std::string("menu ") + button + " on " + name + Where(at));
            PressInMenu(std::string("Menu/") + button);
            ++counts.menuPresses;
        }
        if (Menu().IsOpenItemMenu()) Menu().HideMenuItem();
    }
    // Weapons fire and explosives go off, each by its own activation.
    void Activate() {
        std::vector<game::Item*> active;
        for (game::Item* item : Items())
            if (item->IsActive()) active.push_back(item);
        if (active.empty()) return;
        game::Item& item = *active[Pick(active.size())];
        Note("activate " + item.Object().TemplateName());
        item.Activate();
        ++counts.activations;
    }
    // A blast set off and the scene changed while it goes: the old scene's bodies go, the new one's start.
    void ChangeSceneMidBlast() {
        static const char* scenes[] = {"Play", "Hills", "Rooftops"};
        for (game::Item* item : Items())
            if (item->IsActive() && Chance(0.5f)) item->Activate();
        Frames(static_cast<int>(Pick(90)) + 1);
        const char* scene = scenes[Pick(std::size(scenes))];
        Note(std::string("change scene to ") + scene + " mid-blast");
        if (game::SceneChanger* changer = game::SceneChanger::Instanse(Context())) changer->ChangeScene(scene);
        ++counts.sceneChanges;
        for (int wait = 0; wait < 240; ++wait) {
            game::SceneChanger* changer = game::SceneChanger::Instanse(Context());
            if (!changer || !changer->IsChanging()) break;
            Frames(1);
        }
        Frames(2);
    }
    // One or two fingers anywhere on the screen, on the interface too, for a moment.
    void Fingers() {
        const int fingers = Chance(0.3f) ? 2 : 1;
        Note(fingers == 2 ? "two fingers" : "a finger");
        for (int f = 0; f < fingers; ++f) TouchScreen(f, ka::TouchPhase::Down, AnyScreenPoint());
        const int moves = static_cast<int>(Pick(6));
        for (int m = 0; m < moves; ++m) {
            for (int f = 0; f < fingers; ++f) TouchScreen(f, ka::TouchPhase::Move, AnyScreenPoint());
            Frames(1);
        }
        for (int f = 0; f < fingers; ++f) TouchScreen(f, ka::TouchPhase::Up, runtime->Input().LatestPosition(f));
        Frames(1);
    }

    // A finger that found the pause menu's way out, or paused the game, is brought back to play,
    // as a player would come back.
    void BackToPlay() {
        for (game::MenuPause* pause : Context().FindComponents<game::MenuPause>()) {
            Note("back from the pause menu");
            pause->HideMenu();
            Frames(30);
        }
        game::SceneChanger* changer = game::SceneChanger::Instanse(Context());
        if (Find("PlayScreen") || !changer) return;
        Note("back to the play scene");
        changer->ChangeScene("Play");
        for (int wait = 0; wait < 240 && changer->IsChanging(); ++wait) Frames(1);
        Frames(2);
    }

    void OneEvent() {
        const int roll = static_cast<int>(Pick(100));
        if (roll < 18) SpawnNext();
        else if (roll < 34) Join();
        else if (roll < 42) DeleteJoinedEnd();
        else if (roll < 62) ThroughTheMenu();
        else if (roll < 72) Activate();
        else if (roll < 74) ChangeSceneMidBlast();
        else if (roll < 92) Fingers();
        else Note("wait"), Frames(static_cast<int>(Pick(40)) + 10);
        Frames(static_cast<int>(Pick(4)) + 1);
        BackToPlay();
    }

    static std::string Where(glm::vec2 at) {
        std::ostringstream out;
        out << " at (" << at.x << ", " << at.y << ")";
        return out.str();
    }

    unsigned seed = static_cast<unsigned>(FromEnvironment("KA_STORM_SEED", defaultSeed));
    std::mt19937 random{seed};
    std::vector<std::string> templates;
    size_t spawned = 0;
    long frame = 0, eventIndex = 0;
    std::deque<std::string> last;
    // What the storm got done, for its closing line: a storm whose taps all missed tests little.
    struct {
        long joins = 0, joinedEndsDeleted = 0, resizes = 0, menuPresses = 0, activations = 0, sceneChanges = 0;
    } counts;
    std::string failure;
};

TEST_F(Storm, EveryBodyAndTheCameraStayFiniteThroughASeededStormOfPlay) {
    templates = InventoryTemplates();
    ASSERT_FALSE(templates.empty()) << "the inventory's buttons were found";
    const long events = FromEnvironment("KA_STORM_EVENTS", shortStorm);
    const char* capture = std::getenv("KA_STORM_CAPTURE");
    for (eventIndex = 0; eventIndex < events; ++eventIndex) {
        OneEvent();
        ASSERT_TRUE(failure.empty()) << failure << "\n" << Replay();
        if (capture && *capture && eventIndex % 100 == 0)
            runtime->Render().CaptureFrame(std::filesystem::path(capture) / ("storm-" + std::to_string(eventIndex) + ".png"));
    }
    for (int f = 0; f < 2; ++f) TouchScreen(f, ka::TouchPhase::Up, {10, 10});
    Frames(2);
    ASSERT_TRUE(failure.empty()) << failure << "\n" << Replay();
    std::cout << "storm: seed " << seed << ", " << events << " events, " << frame << " frames, " << spawned << " spawns, "
              << counts.joins << " connections, " << counts.joinedEndsDeleted << " joined ends deleted, " << counts.resizes
              << " resizes, " << counts.menuPresses << " other menu presses, " << counts.activations << " activations, "
              << counts.sceneChanges << " scene changes; every body finite\n";
    EXPECT_GT(counts.joins, 0);
    EXPECT_GT(counts.resizes, 0);
}

}  // namespace
