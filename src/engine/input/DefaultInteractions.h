/*
 * Declares three small state machines that remember the last state of a control and report only
 * changes through the sink. Each instance belongs to one stream of samples, since its memory would
 * mix up two.
 */
#pragma once
#include "engine/input/InputInteraction.h"

namespace ka {

// What each action type does with a binding that names no interaction of its own.

class PressInteraction : public InputInteraction {
public:
    const char* Name() const override { return ""; }
    void Process(const ControlSample& sample, InteractionSink& sink) override;
    // Forgets the press without reporting a cancel. The start time may stay, as the next press
    // overwrites it.
    void Reset() override { _down = false; }

private:
    bool _down = false;
    double _startTime = 0;
};

class ValueInteraction : public InputInteraction {
public:
    const char* Name() const override { return ""; }
    void Process(const ControlSample& sample, InteractionSink& sink) override;
    void Reset() override { _last = {0, 0}; }

private:
    glm::vec2 _last{0, 0};
    double _startTime = 0;
};

class PassThroughInteraction : public InputInteraction {
public:
    const char* Name() const override { return ""; }
    void Process(const ControlSample& sample, InteractionSink& sink) override;
    void Reset() override { _last = {0, 0}; }

private:
    glm::vec2 _last{0, 0};
};

}  // namespace ka
