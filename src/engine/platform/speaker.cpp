/*
 * Plays clips on SDL_mixer channels and names each playback by a voice number that keeps rising.
 * Since channels are reused, later calls look up the voice first, and do nothing once another has
 * taken its channel.
 */
#include "engine/platform/speaker.h"

#include <SDL_mixer.h>

#include "engine/core/engine.h"

namespace engine {

Speaker::Speaker() {
    if (Engine::Get().config.headless) return;
    open_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (open_) {
        Mix_AllocateChannels(channels_.size());
    } else {
        Log::Warning("No sound: {}", Mix_GetError());
    }
}

Speaker::~Speaker() {
    if (open_) Mix_CloseAudio();
}

int Speaker::Play(const AudioClipPtr& clip, bool loop, float volume) {
    // Gives the first free channel, or -1 when all 16 are playing, in which case the sound is
    // dropped.
    const int channel = open_ ? Mix_GroupAvailable(-1) : -1;
    if (channel < 0) return 0;
    if (!clip->samples_) {
        clip->samples_.reset(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(clip->wav_.data(), clip->wav_.size()), SDL_TRUE),
            &Mix_FreeChunk);
        // The samples serve from now on.
        if (clip->samples_) clip->wav_ = Bytes();
    }
    channels_[channel] = {++lastVoice_, clip};
    SetVolume(lastVoice_, volume);
    Mix_PlayChannel(channel, clip->samples_.get(), loop ? -1 : 0);
    return lastVoice_;
}

void Speaker::SetVolume(int voice, float volume) {
    // A volume of 0.5 becomes 64 of the mixer's 128.
    if (const auto channel = ChannelOf(voice))
        Mix_Volume(*channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}

void Speaker::Stop(int voice) {
    if (const auto channel = ChannelOf(voice)) Mix_HaltChannel(*channel);
}

std::optional<int> Speaker::ChannelOf(int voice) const {
    // Voice 0 is excluded because unused channels carry it.
    for (size_t channel = 0; voice != 0 && channel < channels_.size(); ++channel) {
        if (channels_[channel].voice == voice) return channel;
    }
    return std::nullopt;
}

}  // namespace engine
