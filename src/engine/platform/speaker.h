#pragma once

#include <array>

#include "engine/platform/audio.h"

namespace engine {

/// The sound device behind the audio sources. Without one, everything here does nothing.
class Speaker {
public:
    Speaker();
    ~Speaker();

    /// Returns the id of the new voice, or 0 if nothing can be heard. The id of an ended voice is harmless.
    int Play(const AudioClipPtr& clip, bool loop, float volume);
    bool CanPlay() const { return open_; }
    void SetVolume(int voice, float volume);
    void Stop(int voice);

private:
    struct Channel {
        int voice = 0;
        AudioClipPtr clip;  ///< Keeps the samples alive while the device reads them.
    };

    std::optional<int> ChannelOf(int voice) const;

    bool open_ = false;
    int lastVoice_ = 0;
    std::array<Channel, 16> channels_;
};

}  // namespace engine
