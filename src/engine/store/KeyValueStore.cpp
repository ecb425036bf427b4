/*
 * Keeps keyed ints and floats in memory, loaded once by the constructor and written back whole on
 * each save. Loading can also mark the file as one to protect: `_keptAsItIs` bars saving for the
 * whole run, while `_damagedInPlace` bars it until the damaged file has been moved or copied
 * aside. Save checks both marks before it writes, so a failed attempt to set the file aside at the
 * start is tried again at the next save.
 */
#include "engine/store/KeyValueStore.h"

#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/core/reflection/FieldRange.h"
#include "engine/core/Finite.h"
#include "engine/core/Log.h"
#include "engine/store/PersistentFiles.h"
#include "engine/store/RegularFile.h"

namespace ka {
namespace {

// Numbers count up from 1, so with settings.json.corrupt-1 present the next is
// settings.json.corrupt-2 and the earlier one stays.
std::filesystem::path FreeAsidePath(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        // A folder we cannot look into ends the search too; the rename then says why.
        std::error_code unknown;
        if (!std::filesystem::exists(aside, unknown)) return aside;
    }
}

template <typename T>
T GetTyped(const StoreValues& values, const std::string& key, T defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // get_if gives null when the key holds the other type, so an int asked for as a float yields
    // the default, not a conversion.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path folder)
    : _file(folder.empty() ? std::filesystem::path() : std::move(folder) / FileName) {
    Load();
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return GetTyped(_values, key, defaultValue);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetTyped(_values, key, defaultValue);
}

// With a range of 0 to 1, a stored 1.5 fails Holds, becomes 1, and is set and saved at once. A
// missing key returns before the check, so its default is not tested against the range; a key
// holding an int goes on with the default as its stored value.
float KeyValueStore::GetFloatInRange(const std::string& key, float defaultValue, const FieldRange& range) {
    if (!HasKey(key)) return defaultValue;
    const float stored = GetFloat(key, defaultValue);
    if (range.Holds(stored)) return stored;
    const float clamped = ClampFinite(stored, range.min, range.max, defaultValue);
    std::ostringstream line;
    line << "KeyValueStore: " << key << " is " << stored << ", outside " << range.min << " to " << range.max
         << "; stored " << clamped << " instead";
    LogWarning(line.str());
    SetFloat(key, clamped);
    Save();
    return clamped;
}

void KeyValueStore::SetInt(const std::string& key, int value) { _values[key] = value; }

void KeyValueStore::SetFloat(const std::string& key, float value) { _values[key] = value; }

bool KeyValueStore::HasKey(const std::string& key) const { return _values.contains(key); }

void KeyValueStore::DeleteKey(const std::string& key) { _values.erase(key); }

bool KeyValueStore::Save() {
    std::string error;
    // Each branch but Write's success leaves a reason in `error` for the report below. PutAside
    // runs only when the file may be touched at all, and Write only when nothing damaged is left
    // unprotected.
    if (_file.empty()) {
        error = "no data folder, nothing saved";
    } else if (!_keptAsItIs.empty()) {
        error = "not saving over " + _file.string() + ", " + _keptAsItIs;
    } else if (_damagedInPlace && !PutAside(error)) {
        error = "not saving over the damaged " + _file.string() + ", which cannot be set aside: " + error;
    } else if (Write(error)) {
        return true;
    } else {
        error = "saving " + _file.string() + " failed: " + error;
    }
    // A read-only folder or a full disk would otherwise say the same on every slider step.
    if (!_saidSaveFailure) std::cerr << "KeyValueStore: " << error << " (later failures this run are not reported)\n";
    // Not reset by a later success, so one run reports at most one save failure.
    _saidSaveFailure = true;
    return false;
}

bool KeyValueStore::Write(std::string& error) {
    std::string text;
    std::error_code folderError;
    std::filesystem::create_directories(_file.parent_path(), folderError);
    if (folderError) {
        error = "cannot create " + _file.parent_path().string() + ": " + folderError.message();
        return false;
    }
    // Encoding comes first, so values that cannot be encoded leave the file on disk as it was.
    if (!EncodeStoreValues(_values, text, error) || !WriteFileAtomically(_file, text, error, _saveHook)) return false;
    SyncPersistentFiles();
    return true;
}

void KeyValueStore::Load() {
    if (_file.empty()) return;
    RemoveLeftoverTempFiles(_file);
    RegularFileRead read = ReadRegularFile(_file, MaxFileSize);
    using Outcome = RegularFileRead::Outcome;
    switch (read.outcome) {
    // No mark is set, so the first save creates the file.
    case Outcome::Missing: return;
    case Outcome::NoPermission:
        // Taking it for damage would reset the player's settings over a wrong owner or mode.
        _keptAsItIs = "which cannot be read (" + read.reason + ")";
        std::cerr << "KeyValueStore: cannot read " << _file << " (" << read.reason
                  << "); using defaults and leaving the file as it is\n";
        return;
    case Outcome::Refused:
    case Outcome::Failed: SetAsideDamagedFile(Aside::Move, read.reason); return;
    case Outcome::Read: break;
    }
    std::string error;
    if (DecodeStoreValues(read.text, _values, error)) return;
    // A failed decode may still have filled `_values` with good entries; only when it found none
    // is the whole file moved away.
    if (_values.empty()) SetAsideDamagedFile(Aside::Move, error);
    else SetAsideDamagedFile(Aside::Copy, error, std::move(read.text));
}

void KeyValueStore::SetAsideDamagedFile(Aside how, const std::string& reason, std::string damagedText) {
    // Marked before the attempt: PutAside reads both fields, and if it fails they stay for the
    // next Save to try again.
    _damagedInPlace = how;
    _damagedText = std::move(damagedText);
    std::string error;
    const std::optional<std::filesystem::path> aside = PutAside(error);
    if (!aside) {
        std::cerr << "KeyValueStore: " << _file << " is damaged (" << reason << ") and cannot be "
                  << (how == Aside::Move ? "moved" : "copied") << " aside (" << error << "); "
                  << (how == Aside::Move ? "using defaults" : "keeping its good entries")
                  << " and leaving the file as it is\n";
        return;
    }
    if (how == Aside::Move) {
        std::cerr << "KeyValueStore: " << _file << " is damaged (" << reason << "); moved it to " << *aside
                  << " and using defaults\n";
        return;
    }
    std::cerr << "KeyValueStore: " << _file << " is damaged (" << reason << "); copied it to " << *aside
              << " and saving its " << _values.size() << " good entries alone\n";
    // PutAside has cleared the mark by now, so this goes straight to writing the good entries over
    // the damaged file.
    Save();
}

std::optional<std::filesystem::path> KeyValueStore::PutAside(std::string& error) {
    const std::filesystem::path aside = FreeAsidePath(_file);
    if (_damagedInPlace == Aside::Copy) {
        // The bytes that were judged, not the file again: it may have been swapped for a FIFO.
        if (!WriteFileAtomically(aside, _damagedText, error)) return std::nullopt;
    } else {
        std::error_code moveError;
        std::filesystem::rename(_file, aside, moveError);
        // Someone removed it meanwhile, so nothing is left to protect.
        if (moveError && moveError != std::errc::no_such_file_or_directory) {
            error = moveError.message();
            return std::nullopt;
        }
    }
    _damagedInPlace.reset();
    _damagedText.clear();
    return aside;
}

}  // namespace ka
