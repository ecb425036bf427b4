#pragma once
#include <glm/glm.hpp>

namespace game {

// A touch controller. Every position is the world point of a finger; position1 is always the
// first finger, position2 the second.
class IInputable {
public:
    virtual ~IInputable() = default;
    virtual void StartTouch(glm::vec2 position) = 0;
    virtual void TickTouch(glm::vec2 position) = 0;
    virtual void EndTouch(glm::vec2 position) = 0;
    virtual void StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) = 0;
    virtual void TickDoubleTouch(glm::vec2 position1, glm::vec2 position2) = 0;
    virtual void EndDoubleTouch(glm::vec2 position1, glm::vec2 position2) = 0;
};

}  // namespace game
