/*
 * Turns accumulated unscaled time into a frame number and paints that frame into one texture,
 * which the target raw image displays. UseClip resets playback and loads a clip, Update moves the
 * time on, and both reach the texture through Show, as Stop does. Show needs a clip, so its
 * callers check for one first.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/reflection/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"

namespace ka {

void VideoPlayer::Declare(Fields<VideoPlayer>& f) {
    f.Field("Clip", &VideoPlayer::_clipName)
        .Field("Target", &VideoPlayer::_target)
        .Field("PlayOnAwake", &VideoPlayer::PlayOnAwake)
        .Field("IsLooping", &VideoPlayer::IsLooping)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Awake() {
    if (!_target) _target = GetComponent<RawImage>();
    // Set in data together with IsLooping, so the designer's looping stands.
    if (!_clipName.empty()) UseClip(_clipName);
    if (PlayOnAwake && _clip) Play();
}

void VideoPlayer::SetClip(const std::string& name) {
    // After a failed load there is no clip to ask, and IsLooping keeps its earlier value.
    UseClip(name);
    if (_clip) IsLooping = _clip->Loops();
}

void VideoPlayer::UseClip(const std::string& name) {
    _clipName = name;
    _playing = false;
    _time = 0;
    // No real frame is -1, so Show(0) paints the new clip even when the old one also stood on
    // frame 0.
    _frame = -1;
    try {
        _clip = Context().Assets().Load<VideoClip>(name);
    } catch (const LoadError& error) {
        _clip.reset();
        LogError(error.what());
        return;
    }
    Show(0);
}

void VideoPlayer::SetTarget(RawImage* target) {
    _target = target;
    // Before the first frame there is no texture yet; Show hands it over when it creates one.
    if (target && _texture) target->SetTexture(_texture);
}

RawImage* VideoPlayer::Target() const { return _target.Get(); }

void VideoPlayer::Play() {
    if (!_clip) return;
    // A clip that ran to its end starts over.
    if (_time >= _clip->Length()) _time = 0;
    _playing = true;
}

void VideoPlayer::Pause() { _playing = false; }

void VideoPlayer::Stop() {
    _playing = false;
    _time = 0;
    if (_clip) Show(0);
}

void VideoPlayer::Update() {
    if (!_playing || !_clip) return;
    _time += Context().Time().UnscaledDeltaTime();
    const double length = _clip->Length();
    if (_time >= length) {
        if (IsLooping) {
            // The overshoot is kept: at 2.05 s in a 2 s clip, play continues from 0.05 s.
            _time = std::fmod(_time, length);
        } else {
            // Resting exactly on the length is what lets Play recognise a finished clip and rewind
            // it.
            _time = length;
            _playing = false;
        }
    }
    // For 24 frames at 12 per second, 0.5 s gives frame 6, and the end at 2 s gives 24, which Show
    // lowers to 23.
    Show(static_cast<int>(std::floor(_time * _clip->FrameRate())));
}

void VideoPlayer::Show(int frame) {
    if (frame >= _clip->FrameCount()) frame = _clip->FrameCount() - 1;
    if (frame == _frame) return;
    _frame = frame;
    _clip->CopyFrame(frame, _pixels);
    // Clips of equal size share the texture, so the target needs a new one only when the size
    // changes.
    if (!_texture || _texture->Width() != _clip->FrameWidth() || _texture->Height() != _clip->FrameHeight()) {
        _texture = std::make_shared<Texture>(_clip->FrameWidth(), _clip->FrameHeight());
        _texture->SetName("video " + _clip->Name());
        if (RawImage* target = _target.Get()) target->SetTexture(_texture);
    }
    _texture->SetPixels(_pixels);
    _texture->Apply();
}

}  // namespace ka
