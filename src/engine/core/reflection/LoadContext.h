#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ka {

class SceneObject;
class Template;
class TypeRegistry;

// What a field needs from whoever is loading data: where it is (for error messages), references
// bound once the whole tree exists, and other templates by name.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws a LoadError naming the file and the field being read.
    [[noreturn]] virtual void Fail(const std::string& expected) = 0;
    // The path is resolved once the tree is built; bind returns an error text, or "" when it took.
    virtual void DeferReference(std::string path, std::function<std::string(SceneObject*)> bind) = 0;
    virtual const Template* FindTemplate(const std::string& name) = 0;
    // The scenes the asset roots hold, by name; none where the data cannot name scenes.
    virtual std::vector<std::string> SceneNames() { return {}; }
    // The component types data may name (a listener's component); none where data names no types.
    virtual const TypeRegistry* Types() { return nullptr; }
};

}  // namespace ka
