#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/AtomicFile.h"
#include "engine/store/StoreFormat.h"

namespace ka {

struct FieldRange;

// The player's persistent values: integers and floats by key. Changes stay in memory until
// Save(), which replaces the file on disk in one atomic step, so a kill at any moment leaves
// either the previous file or the new one, never a mix.
class KeyValueStore {
public:
    static constexpr const char* FileName = "settings.json";

    // A settings file holds a handful of values in a few hundred bytes; anything near this is no
    // file the store wrote, and is refused by its size before a byte is read.
    static constexpr std::uintmax_t MaxFileSize = 1u << 20;

    // Reads <folder>/settings.json, which must be a regular file (a link to one will do). A
    // missing file gives an empty store. One that this user may not read gives an empty store and
    // is left alone: saves then never replace it. A damaged one is set aside once, to
    // settings.json.corrupt-<n>: when it still held good entries (only some entries bad, or a
    // NUL byte or garbage after a whole document) it is copied there and saved again with the
    // good entries alone; otherwise (not a regular file, too large, no readable document) it is
    // moved there and the store starts empty. An empty folder makes a store that lives in memory
    // only and refuses to save. The runtime keeps the player's store, in the folder its options
    // name, as an engine service: Context().Get<KeyValueStore>().
    explicit KeyValueStore(std::filesystem::path folder);

    // A key that holds a value of the other type reads as missing.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // A float that must lie in `range`. A stored one outside it (an edited or damaged file's) is
    // clamped into it, NaN and infinity giving the default, said once and saved back, so the next
    // start reads it clean. A missing key gives the default as it is.
    float GetFloatInRange(const std::string& key, float defaultValue, const FieldRange& range);
    // Setting replaces whatever the key held, whatever its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes every value to disk; returns false on failure. Settings save on every change, so
    // the first failure of a run is reported on stderr and the later ones are not.
    bool Save();

    const std::filesystem::path& FilePath() const { return _file; }
    void SetSaveHook(AtomicWriteHook hook) { _saveHook = std::move(hook); }

private:
    // How a damaged file is set aside: moved when nothing in it is kept, copied (the bytes that
    // were read) when its good entries are saved again in its place.
    enum class Aside { Move, Copy };

    void Load();
    void SetAsideDamagedFile(Aside how, const std::string& reason, std::string damagedText = {});
    std::optional<std::filesystem::path> PutAside(std::string& error);
    bool Write(std::string& error);

    std::filesystem::path _file;
    StoreValues _values;
    // A damaged file not set aside yet: a save must not replace it before it is.
    std::optional<Aside> _damagedInPlace;
    std::string _damagedText;
    // Why the file may not be replaced at all this run (it could not be read); empty when it may.
    std::string _keptAsItIs;
    AtomicWriteHook _saveHook;
    bool _saidSaveFailure = false;
};

}  // namespace ka
