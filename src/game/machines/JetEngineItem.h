#pragma once
#include "engine/render/ParticleSystem.h"
#include "game/machines/ThrusterItem.h"

namespace game {

// A jet engine: while on, its exhaust flame burns and it pushes along its up axis.
class JetEngineItem : public ThrusterItem {
public:
    static void Declare(ka::Fields<JetEngineItem>& f);

protected:
    void Show(bool on) override;
    std::shared_ptr<ICommand> PowerCommand() override;

private:
    ka::Ref<ka::ParticleSystem> _fire;
};

}  // namespace game
