#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/Lifetime.h"

namespace ka {

class RawImage;
class Texture;
class VideoClip;

// Plays a clip into a raw image (Target, or the raw image on its own object). Runs on unscaled
// time, so a video keeps playing while the game is paused or slowed. The frames are painted into
// one texture the player owns, and sent to the renderer only when the shown frame changes.
class VideoPlayer : public Component {
public:
    static void Declare(Fields<VideoPlayer>& f);

    bool PlayOnAwake = true;
    // At the end a looping player starts over; any other stops on the last frame.
    bool IsLooping = true;

    // The clip by name (clips/<name>.json). Swapping stops the old clip and shows the new one's
    // first frame; it also takes up the clip's own loop setting. A bad name leaves no clip (logged).
    void SetClip(const std::string& name);
    const std::string& ClipName() const { return _clipName; }
    const VideoClip* Clip() const { return _clip.get(); }
    void SetTarget(RawImage* target);
    RawImage* Target() const;

    // From where it was (the start, or where Pause left it).
    void Play();
    void Pause();
    // Back to the first frame, not playing.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip and the frame shown.
    double Time() const { return _time; }
    int Frame() const { return _frame; }
    const Texture* FrameTexture() const { return _texture.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void UseClip(const std::string& name);
    void Show(int frame);

    std::string _clipName;
    Ref<RawImage> _target;
    std::shared_ptr<const VideoClip> _clip;
    std::shared_ptr<Texture> _texture;
    std::vector<Color> _pixels;  // reused between frames
    bool _playing = false;
    double _time = 0;
    int _frame = -1;  // painted into the texture; -1 before the first
};

}  // namespace ka
