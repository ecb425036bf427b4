#pragma once
#include <memory>

#include "game/items/Item.h"
#include "game/machines/MachineSound.h"

namespace game {

// An item that pushes its own body along its up axis while it is on: the propeller and the jet
// engine. The push is given every physics step (see game/items/Thrust.h), so it is the same per
// second of simulated time at any frame rate; the "Power" slider sets it.
class ThrusterItem : public Item {
public:
    bool IsActive() const override { return true; }
    bool IsRotationActive() const override { return false; }
    void Activate() override;

    bool IsOn() const { return _isOn; }
    float MaxForce() const { return _maxForce; }
    void SetForce(float force);

    static void Declare(ka::Fields<ThrusterItem>& f);

    // The current thrust, and the thrust of a full slider.
    float _force = 0;
    float _maxForce = 0;

protected:
    // What the item shows while it is on: the blade's spin, the exhaust flame.
    virtual void Show(bool on) = 0;
    virtual std::shared_ptr<ICommand> PowerCommand() = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Sound();

    bool _isOn = false;
    MachineSound _sound;
};

}  // namespace game
