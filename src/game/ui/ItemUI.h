#pragma once
#include "engine/core/scene/Component.h"
#include "engine/core/reflection/TemplateRef.h"

namespace game {

// An inventory button: the item template it spawns and how the item comes out (mirrored, or
// counted as an advertised item). Sits on the button's raycast element, tagged "Item".
class ItemUI : public ka::Component {
public:
    bool IsAdsItem = false;
    bool FlipItem = false;

    const std::string& Template() const { return _template.name; }
    void Flip() { FlipItem = !FlipItem; }

    static void Declare(ka::Fields<ItemUI>& f);

private:
    ka::TemplateRef _template;
};

}  // namespace game
