#pragma once
#include <string>

namespace ka {

class Template;

// A field naming another template ("Bullet"), checked and loaded when the naming data loads.
struct TemplateRef {
    std::string name;
    const Template* target = nullptr;

    explicit operator bool() const { return target != nullptr; }
};

}  // namespace ka
