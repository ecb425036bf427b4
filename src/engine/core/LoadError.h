#pragma once
#include <stdexcept>
#include <string>

namespace ka {

// A designer's or modder's mistake in data: which file, where in it, and what was expected.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string where, std::string what)
        : std::runtime_error(Format(file, where, what)), _file(std::move(file)), _where(std::move(where)) {}

    const std::string& File() const { return _file; }
    const std::string& Where() const { return _where; }

private:
    static std::string Format(const std::string& file, const std::string& where, const std::string& what) {
        std::string text = file.empty() ? std::string("<data>") : file;
        if (!where.empty()) text += ": " + where;
        return text + ": " + what;
    }
    std::string _file;
    std::string _where;
};

}  // namespace ka
