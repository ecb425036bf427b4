#pragma once

#include <filesystem>
#include <string>

#include "engine/store/AtomicFile.h"
#include "engine/store/StoreFormat.h"

namespace ka {

// The player's persistent values: integers and floats by key. Changes stay in memory until
// Save(), which replaces the file on disk in one atomic step, so a kill at any moment leaves
// either the previous file or the new one, never a mix.
class KeyValueStore {
public:
    static constexpr const char* FileName = "settings.json";

    // Reads <folder>/settings.json. A missing file gives an empty store; an unreadable or
    // malformed one gives an empty store and is first moved aside to settings.json.corrupt-<n>.
    // An empty folder makes a store that lives in memory only and refuses to save. The runtime
    // keeps the player's store, in the folder its options name, as an engine service:
    // Context().Get<KeyValueStore>().
    explicit KeyValueStore(std::filesystem::path folder);

    // A key that holds a value of the other type reads as missing.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // Setting replaces whatever the key held, whatever its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes every value to disk; returns false on failure, and reports the reason on stderr
    // once until a save succeeds again.
    bool Save();

    const std::filesystem::path& FilePath() const { return _file; }
    void SetSaveHook(AtomicWriteHook hook) { _saveHook = std::move(hook); }

private:
    void Load();
    bool SetAsideCorruptFile(const std::string& reason);

    std::filesystem::path _file;
    StoreValues _values;
    // A corrupt file that could not be moved aside must not be overwritten by a save.
    bool _corruptFileInPlace = false;
    AtomicWriteHook _saveHook;
    bool _failing = false;  // the last save failed and said so
};

}  // namespace ka
