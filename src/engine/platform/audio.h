#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/files.h"

struct Mix_Chunk;

namespace engine {

class AssetSource;

class AudioClip {
public:
    /// Throws `AssetError` unless `wav` is a WAV file.
    explicit AudioClip(Bytes wav);
    /// The sound "sounds/<path>.wav".
    static std::shared_ptr<AudioClip> Load(AssetSource& source, std::string_view path);

    /// In seconds.
    double Length() const { return length_; }
    /// Whether it holds its file, which it needs only until it is first heard, and not at all where nothing
    /// can be heard.
    bool HoldsFile() const { return !wav_.empty(); }

private:
    friend class Speaker;

    Bytes wav_;  ///< Until the samples are made from it.
    double length_ = 0;
    std::shared_ptr<Mix_Chunk> samples_;  ///< In the device's format, from the first time the clip is heard.
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Plays clips. `IsPlaying` follows app time, so the game behaves the same with and without a sound device.
class AudioSource : public Component {
    COMPONENT(AudioSource, Component)
public:
    /// `Play` reads these two.
    AudioClipPtr clip;
    bool loop = false;

    /// Plays `clip` from its beginning, in place of what the last `Play` started.
    void Play();
    /// Plays a clip once, on top of whatever else this source plays.
    void PlayOneShot(const AudioClipPtr& oneShot);
    /// Ends the one-shots too.
    void Stop();
    bool IsPlaying() const;

    /// From 0 to 1; it applies at once.
    void SetVolume(float value);
    float Volume() const { return volume; }

protected:
    void OnDisable() override { Stop(); }
    void OnApplicationPause(bool paused) override;

private:
    struct Voice {
        int id = 0;
        double end = 0;  ///< In app time.
    };

    Voice Start(const AudioClipPtr& sound, bool looping) const;
    void ApplyVolume() const;
    float Gain() const { return muted_ ? 0 : volume; }

    float volume = 1;
    bool muted_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
