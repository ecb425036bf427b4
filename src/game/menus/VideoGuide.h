#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/menus/Guide.h"

namespace game {

// The paged tutorial: a title and a short clip per page, a row of dots saying where the player
// is, and left and right buttons that step round the pages in a ring. Opens on the first page.
class VideoGuide : public ka::Component {
public:
    void ShowGuide();
    void HideGuide();
    void OnClickRight();
    void OnClickLeft();

    int Index() const { return _index; }

    static void Declare(ka::Fields<VideoGuide>& f);

private:
    void ShowPage(int index);
    void Step(int by);

    std::vector<Guide> _guides;
    ka::Ref<ka::Text> _textTitle;
    ka::Ref<ka::VideoPlayer> _player;
    std::string _currentPage = "ui/dot_current";
    std::string _otherPage = "ui/dot_other";
    ka::Ref<ka::RawImage> _image;
    ka::Color _fadeColor{0, 0, 0, 0.55f};
    ka::Ref<ka::Image> _fade;
    ka::Ref<ka::RectTransform> _movableGuideGO;
    int _index = 0;
};

}  // namespace game
