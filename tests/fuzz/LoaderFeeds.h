#pragma once
// Hands one input at a time to one of the game's loaders, the way the game reads such a file,
// inside a real headless engine. The fuzz targets (tests/fuzz/FuzzTarget.cpp, `make fuzz`) and the
// corpus replay in the test suite share it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/render/Texture.h"
#include "engine/store/StoreFormat.h"
#include "engine/video/VideoClip.h"
#include "game/GameTypes.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ka::fuzz {

// What a loader made of one input.
struct FeedResult {
    bool refused = false;
    std::string error;       // what it said, when it refused
    bool namesFile = true;  // the error says which file is at fault
};

class LoaderFeeds {
public:
    // The loaders fuzzed: templates, scenes, scenarios, store, png, wav, clips.
    static const std::vector<std::string>& Names() {
        static const std::vector<std::string> names{"templates", "scenes", "scenarios", "store", "png", "wav", "clips"};
        return names;
    }

    LoaderFeeds() {
        SetLogQuiet(true);
        RuntimeOptions options;
        options.headless = true;
        options.assetOverlay = _folder.Path();
        options.gameTypes = game::RegisterGameTypes;  // templates are made of the game's components too
        _runtime = std::make_unique<Runtime>(options);
        for (const char* folder : {"templates", "scenes", "sprites", "sounds", "clips", "scenarios"})
            std::filesystem::create_directories(_folder.Path() / folder);
    }
    ~LoaderFeeds() { SetLogQuiet(false); }

    // Where the fed files are written, an overlay on the shipped assets.
    const std::filesystem::path& Folder() const { return _folder.Path(); }

    // Unknown names and exceptions no loader should throw are left to escape: the fuzzer and
    // the test report them as crashes.
    FeedResult Feed(const std::string& name, std::string_view bytes) {
        if (name == "templates") return Template(bytes);
        if (name == "scenes") return Scene(bytes);
        if (name == "scenarios") return ScenarioFile(bytes);
        if (name == "store") return Store(bytes);
        if (name == "png") return Picture(bytes);
        if (name == "wav") return Sound(bytes);
        if (name == "clips") return Clip(bytes);
        throw std::logic_error("no loader feed " + name);
    }

private:
    AssetDatabase& Assets() { return _runtime->GetEngine().Assets(); }
    void Put(const std::string& relative, std::string_view bytes) {
        std::ofstream(_folder.Path() / relative, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static FeedResult Refused(const std::string& error, const std::string& file) {
        return {true, error, error.find(file) != std::string::npos};
    }
    // A built object lives a few physics steps: what data hands Box2D must not abort it.
    void Live(int frames) {
        _runtime->Loop().RunFrames(frames);
    }

    FeedResult Template(std::string_view bytes) {
        Put("templates/Fuzzed.json", bytes);
        Assets().Clear();
        const Loaded<SceneObject*> made = TryInstantiate(_runtime->GetEngine(), "Fuzzed", {0, 0});
        if (!made) return Refused(made.Why(), "templates/Fuzzed.json");
        const Ref<SceneObject> object = made.Value();
        Live(3);
        if (object) object->Destroy();  // the game may have deleted it already (an item past the world's bounds)
        Live(1);
        return {};
    }
    FeedResult Scene(std::string_view bytes) {
        Put("scenes/Fuzzed.json", bytes);
        Assets().Clear();
        const Loaded<void> loaded = LoadSceneNow(_runtime->GetEngine(), "Fuzzed");
        if (!loaded) return Refused(loaded.Why(), "scenes/Fuzzed.json");
        Live(3);
        return {};
    }
    FeedResult ScenarioFile(std::string_view bytes) {
        Put("scenarios/Fuzzed.json", bytes);
        try {
            Scenario::Load(_folder.Path() / "scenarios/Fuzzed.json", _runtime->Steps());
        } catch (const ScenarioError& e) {
            return Refused(e.what(), "Fuzzed.json");
        }
        return {};
    }
    // The store's file holds only what the store wrote; whatever it accepts must come back the same.
    static FeedResult Store(std::string_view bytes) {
        StoreValues values;
        std::string error, text;
        if (!DecodeStoreValues(bytes, values, error)) return {true, error, true};
        StoreValues again;
        if (!EncodeStoreValues(values, text, error) || !DecodeStoreValues(text, again, error) || again.size() != values.size())
            throw std::logic_error("the store does not read back what it wrote: " + error);
        return {};
    }
    FeedResult Picture(std::string_view bytes) {
        Put("sprites/Fuzzed.png", bytes);
        Assets().Clear();
        // The game's picture loader drops what it cannot read and logs why; the log says it here.
        const testsupport::LogCapture log;
        if (!Texture::Load(Assets(), "sprites/Fuzzed.png")) return Refused(log.Errors(), "sprites/Fuzzed.png");
        return {};
    }
    FeedResult Sound(std::string_view bytes) {
        Put("sounds/Fuzzed.wav", bytes);
        Assets().Clear();
        try {
            Assets().Load<AudioClip>("Fuzzed");
        } catch (const LoadError& e) {
            return Refused(e.what(), "sounds/Fuzzed.wav");
        }
        return {};
    }
    // A clip names its pictures; an error may be about one of them rather than the clip's file.
    FeedResult Clip(std::string_view bytes) {
        Put("clips/Fuzzed.json", bytes);
        Assets().Clear();
        try {
            Assets().Load<VideoClip>("Fuzzed");
        } catch (const LoadError& e) {
            FeedResult result = Refused(e.what(), "clips/Fuzzed.json");
            result.namesFile = result.namesFile || !e.File().empty();
            return result;
        }
        return {};
    }

    testsupport::TempFolder _folder{"ka-fuzz"};
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace ka::fuzz
