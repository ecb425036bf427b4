/*
 * Opens, closes and turns the pages of the guide around one number, _index. ShowGuide sets it to 0
 * and Step moves it; both hand it to ShowPage, which sets the clip, title and dots and starts
 * playback. HideGuide stops the player at once but deactivates the object only when the panel has
 * left.
 */
#include "game/menus/VideoGuide.h"

#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "game/menus/OverlayMotion.h"

namespace game {
namespace {
const ka::Color clear{0, 0, 0, 0};
const ka::Color opaque{1, 1, 1, 1};
}  // namespace

void VideoGuide::Declare(ka::Fields<VideoGuide>& f) {
    f.Field("_guides", &VideoGuide::_guides)
        .Field("_textTitle", &VideoGuide::_textTitle)
        .Field("_player", &VideoGuide::_player)
        .Field("_currentPage", &VideoGuide::_currentPage)
        .Field("_otherPage", &VideoGuide::_otherPage)
        .Field("_image", &VideoGuide::_image)
        .Field("_fadeColor", &VideoGuide::_fadeColor)
        .Field("_fade", &VideoGuide::_fade)
        .Field("_movableGuideGO", &VideoGuide::_movableGuideGO)
        .State("_index", &VideoGuide::_index)
        .Method("ShowGuide", &VideoGuide::ShowGuide)
        .Method("HideGuide", &VideoGuide::HideGuide)
        .Method("OnClickRight", &VideoGuide::OnClickRight)
        .Method("OnClickLeft", &VideoGuide::OnClickLeft);
}

void VideoGuide::ShowGuide() {
    Object().SetActive(true);
    OverlayMotion::Fade(_fade.Get(), _fadeColor);
    OverlayMotion::Enter(_movableGuideGO.Get());
    _index = 0;
    ShowPage(_index);
    // HideGuide leaves the picture clear, so each opening has to bring it back.
    OverlayMotion::Fade(_image.Get(), opaque);
}

void VideoGuide::HideGuide() {
    OverlayMotion::Fade(_fade.Get(), clear);
    // The guide may be destroyed during the slide, so the completion tests a Ref.
    ka::Ref<VideoGuide> self = this;
    OverlayMotion::Leave(_movableGuideGO.Get(), [self] {
        if (self) self->Object().SetActive(false);
    });
    if (_player) _player->Stop();
    OverlayMotion::Fade(_image.Get(), clear);
}

void VideoGuide::OnClickRight() { Step(1); }
void VideoGuide::OnClickLeft() { Step(-1); }

void VideoGuide::Step(int by) {
    // Also keeps the remainder below from dividing by zero.
    if (_guides.empty()) return;
    const int count = static_cast<int>(_guides.size());
    // The remainder keeps the sign in C++, hence the added count. With 4 pages, left from 0 gives
    // -1, then 3; right from 3 gives 0.
    _index = ((_index + by) % count + count) % count;
    if (_player) _player->Stop();
    ShowPage(_index);
    ka::Ref<ka::RawImage> image = _image;
    OverlayMotion::Fade(_image.Get(), clear, [image] { OverlayMotion::Fade(image.Get(), opaque); });
}

void VideoGuide::ShowPage(int index) {
    // A guide without pages arrives here with index 0 and is turned away before the list is read.
    if (index < 0 || static_cast<size_t>(index) >= _guides.size()) return;
    const Guide& page = _guides[static_cast<size_t>(index)];
    if (_player) _player->SetClip(page.Clip);
    if (_textTitle) _textTitle->SetText(page.Title);
    for (size_t j = 0; j < _guides.size(); ++j)
        if (_guides[j].Page) _guides[j].Page->SetSprite(static_cast<int>(j) == index ? _currentPage : _otherPage);
    if (_player) _player->Play();
}

}  // namespace game
