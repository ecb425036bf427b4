#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/reflection/TemplateRef.h"

namespace ka::test {

enum class Mood { Calm, Angry };

// One field of every kind data can hold.
class DataProbe : public Component {
public:
    bool Flag = false;
    int Count = 0;
    float Mass = 1;
    std::string Label;
    glm::vec2 Offset{0, 0};
    glm::vec3 Size{1, 1, 1};
    Color Tint;
    Mood Temper = Mood::Calm;
    std::vector<int> Steps;
    // Data writes both references as object paths; Partner then takes the DataProbe on the object
    // found.
    Ref<SceneObject> Target;
    Ref<DataProbe> Partner;
    TemplateRef Spawn;
    int Wakes = 0;  // run-time state: dumped, never loaded

    std::string labelAtAwake;
    bool awake = false;
    static void Declare(Fields<DataProbe>& f);

protected:
    void Awake() override {
        awake = true;
        ++Wakes;
        labelAtAwake = Label;
    }
};

// Adds the DataProbe to a test engine's types, beside the engine's own.
void RegisterDataProbe(TypeRegistry& types);

}  // namespace ka::test

// A new Mood needs its pair here and a larger array size.
template <>
struct ka::EnumNames<ka::test::Mood> {
    static constexpr std::array<std::pair<ka::test::Mood, const char*>, 2> Values{
        {{ka::test::Mood::Calm, "Calm"}, {ka::test::Mood::Angry, "Angry"}}};
};
