/*
 * Times sound clips and plays them through `Speaker`. A source keeps one main voice and a list of
 * one-shots, each with the speaker's id and the app time at which it ends. Whether it is playing
 * is judged from those times alone, while stopping and volume changes go to the speaker by id.
 */
#include "engine/platform/audio.h"

#include <SDL_audio.h>

#include <algorithm>
#include <limits>

#include "engine/assets/asset_source.h"
#include "engine/core/describe.h"
#include "engine/core/engine.h"
#include "engine/platform/speaker.h"

namespace engine {

AudioClip::AudioClip(Bytes wav) : wav_(std::move(wav)) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav_.data(), wav_.size()), SDL_TRUE, &format, &samples, &size))
        throw AssetError(std::string("not a sound: ") + SDL_GetError());
    // Decoding here only checks the file and yields the size in bytes, so the samples can go at
    // once.
    SDL_FreeWAV(samples);
    // Bytes divided by bytes per second: 16-bit stereo at 44,100 Hz takes 2 * 2 * 44,100 = 176,400
    // a second, so 352,800 bytes last 2 seconds.
    length_ = size / (SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq);
}

AudioClipPtr AudioClip::Load(AssetSource& source, std::string_view path) {
    const std::string file = fmt::format("sounds/{}.wav", path);
    return source.Cached<AudioClip>(file, [&] {
        auto clip = std::make_shared<AudioClip>(source.Require(file));
        // Without a sound device a clip is only timed; its file, a song's some megabytes, would lie unused.
        if (!Use<Speaker>().CanPlay()) clip->wav_ = Bytes();
        return clip;
    });
}

DESCRIBE(AudioSource, FIELDS(clip, loop, volume), ACTIONS(Play, Stop))

void AudioSource::Play() {
    Use<Speaker>().Stop(main_.id);
    main_ = Start(clip, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot) {
    // Forgets the one-shots that have run out, or the list would grow with each sound.
    std::erase_if(oneShots_, [](const Voice& voice) { return voice.end <= Time().now; });
    oneShots_.push_back(Start(oneShot, false));
}

AudioSource::Voice AudioSource::Start(const AudioClipPtr& sound, bool looping) const {
    // The empty voice ends at time 0, so it does not count as playing.
    if (!sound || !IsActiveAndEnabled()) return {};
    return {Use<Speaker>().Play(sound, looping, Gain()),
            looping ? std::numeric_limits<double>::infinity() : Time().now + sound->Length()};
}

void AudioSource::Stop() {
    Use<Speaker>().Stop(std::exchange(main_, {}).id);
    for (const Voice& voice : std::exchange(oneShots_, {})) Use<Speaker>().Stop(voice.id);
}

bool AudioSource::IsPlaying() const {
    const auto sounds = [](const Voice& voice) { return Time().now < voice.end; };
    return sounds(main_) || std::ranges::any_of(oneShots_, sounds);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.f, 1.f);
    ApplyVolume();
}

void AudioSource::OnApplicationPause(bool paused) {
    // `volume` stays untouched, so resuming brings back the old loudness, including a change made
    // during the pause.
    muted_ = paused;
    ApplyVolume();
}

void AudioSource::ApplyVolume() const {
    Use<Speaker>().SetVolume(main_.id, Gain());
    for (const Voice& voice : oneShots_) Use<Speaker>().SetVolume(voice.id, Gain());
}

}  // namespace engine
