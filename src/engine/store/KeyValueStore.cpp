#include "engine/store/KeyValueStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/store/PersistentFiles.h"

namespace ka {
namespace {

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

void KeyValueStore::SetInt(const std::string& key, int value) { _values[key] = value; }

void KeyValueStore::SetFloat(const std::string& key, float value) { _values[key] = value; }

bool KeyValueStore::HasKey(const std::string& key) const { return _values.contains(key); }

void KeyValueStore::DeleteKey(const std::string& key) { _values.erase(key); }

bool KeyValueStore::Save() {
    std::string error;
    if (_file.empty()) {
        error = "no data folder, nothing saved";
    } else if (_corruptFileInPlace && !SetAsideCorruptFile("it could not be moved aside earlier")) {
        error = "not saving over " + _file.string();
    } else {
        std::string text;
        std::error_code folderError;
        std::filesystem::create_directories(_file.parent_path(), folderError);
        if (folderError) {
            error = "cannot create " + _file.parent_path().string() + ": " + folderError.message();
        } else if (EncodeStoreValues(_values, text, error) && WriteFileAtomically(_file, text, error, _saveHook)) {
            SyncPersistentFiles();
            _failing = false;
            return true;
        }
        error = "saving " + _file.string() + " failed: " + error;
    }
    // Settings save on every change: a full disk would say the same on each slider step.
    if (!_failing) std::cerr << "KeyValueStore: " << error << "\n";
    _failing = true;
    return false;
}

void KeyValueStore::Load() {
    if (_file.empty()) return;
    RemoveLeftoverTempFiles(_file);
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        const int openError = errno;
        std::error_code ignored;
        if (!std::filesystem::exists(_file, ignored) && !ignored) return;
        SetAsideCorruptFile(std::string("cannot read it: ") + std::strerror(openError));
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (in.bad()) error = "cannot read it";
    else if (DecodeStoreValues(text.str(), _values, error)) return;
    SetAsideCorruptFile(error);
}

bool KeyValueStore::SetAsideCorruptFile(const std::string& reason) {
    const std::filesystem::path aside = FreeAsidePath(_file);
    std::error_code moveError;
    std::filesystem::rename(_file, aside, moveError);
    // Someone removed it meanwhile, so nothing is left to protect.
    _corruptFileInPlace = moveError && moveError != std::errc::no_such_file_or_directory;
    if (_corruptFileInPlace) {
        std::cerr << "KeyValueStore: " << _file << " is damaged (" << reason
                  << ") and cannot be moved aside (" << moveError.message()
                  << "); using defaults and leaving the file as it is\n";
        return false;
    }
    if (moveError) return true;
    std::cerr << "KeyValueStore: " << _file << " is damaged (" << reason << "); moved it to "
              << aside << " and using defaults\n";
    return true;
}

}  // namespace ka
