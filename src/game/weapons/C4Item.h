#pragma once
#include "engine/render/TextLabel.h"
#include "game/weapons/TNTItem.h"

namespace game {

// A charge that counts down on a small label before it blasts.
class C4Item : public TNTItem {
public:
    void Activate() override;
    // The label is mirrored back, so the digits still read the right way round.
    void Flip() override;

    static void Declare(ka::Fields<C4Item>& f);

private:
    ka::Routine Explosion();

    ka::Ref<ka::TextLabel> _text;
    std::string _beepSound;
};

}  // namespace game
