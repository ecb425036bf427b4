#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace ka {

// How much of a value from data a message quotes: a 5 MB name must not make 5 MB of messages.
constexpr std::size_t MaxQuoteLength = 80;

// The text cut short (at a whole character, with "...") when it is longer than a message quotes.
inline std::string Shortened(std::string_view text, std::size_t limit = MaxQuoteLength) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}
inline std::string Quoted(std::string_view text) { return "\"" + Shortened(text) + "\""; }

// A designer's or modder's mistake in data: which file, where in it, and what was expected.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string where, std::string what)
        : std::runtime_error(Format(file, where, what)), _file(std::move(file)), _where(std::move(where)) {}

    const std::string& File() const { return _file; }
    const std::string& Where() const { return _where; }

private:
    // A file's name comes from data too (a template's name); its folder, extension and a
    // variant's base may stand around the quoted part.
    static std::string Format(const std::string& file, const std::string& where, const std::string& what) {
        std::string text = file.empty() ? std::string("<data>") : Shortened(file, 3 * MaxQuoteLength);
        if (!where.empty()) text += ": " + where;
        return text + ": " + what;
    }
    std::string _file;
    std::string _where;
};

// What a load or an instantiation gives back: the thing made, or the LoadError that says why
// there is none. Whoever decides to go on without it logs the error, once.
template <class T>
class Loaded {
public:
    Loaded(T value) : _value(std::move(value)) {}
    Loaded(LoadError error) : _error(std::move(error)) {}

    explicit operator bool() const { return !_error; }
    const T& Value() const { return *_value; }  // only when it worked
    const LoadError& Error() const { return *_error; }
    // The error's text, or nothing when it worked: for messages that say why.
    std::string Why() const { return _error ? _error->what() : ""; }

private:
    std::optional<T> _value;
    std::optional<LoadError> _error;
};

// A load that makes nothing to hand back (a scene goes into the engine).
template <>
class Loaded<void> {
public:
    Loaded() = default;
    Loaded(LoadError error) : _error(std::move(error)) {}

    explicit operator bool() const { return !_error; }
    const LoadError& Error() const { return *_error; }
    std::string Why() const { return _error ? _error->what() : ""; }

private:
    std::optional<LoadError> _error;
};

}  // namespace ka
