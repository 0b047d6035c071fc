/*
 * Plays one main clip and any number of overlapping one-shots, working out from the world's real
 * time what is still sounding. Each change is also sent to the current AudioOutput, which is never
 * asked for its state. A main voice keeps its id after its clip runs out, until Stop or the next
 * Play, so isPlaying compares times. One-shots carry their end time and are pruned when another
 * starts or the volume changes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Describe(Fields& f) {
    f("clip", clip);
    f("volume", volume_);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
}

double AudioSource::Now() {
    World* world = World::CurrentOrNull();
    return world ? world->RealtimeNow() : 0;
}

void AudioSource::OnEnable() {
    volume_ = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    for (const Voice& v : oneShots_) Audio::Output().Stop(v.id);
    oneShots_.clear();
}

void AudioSource::SetVolume(float volume) {
    // A volume that is not finite leaves the old one in place, unlike OnEnable, which falls back
    // to 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    Prune();
    if (main_) Audio::Output().SetVolume(main_, volume_);
    for (const Voice& v : oneShots_) Audio::Output().SetVolume(v.id, volume_ * v.scale);
}

void AudioSource::Play() {
    Stop();
    if (!clip || !isActiveAndEnabled()) return;
    main_ = Audio::NewVoice();
    // Clip and loop are fixed for this play; changing the fields later takes effect at the next
    // Play.
    mainClip_ = clip;
    mainLoop_ = loop;
    paused_ = false;
    playedBefore_ = 0;
    runStart_ = Now();
    Audio::Output().Start(main_, *clip, volume_, loop, gameObject().name());
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    Prune();
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    const VoiceId id = Audio::NewVoice();
    // The scale is kept so SetVolume can work out the level again: volume 0.5 with scale 0.4 gives
    // 0.2.
    oneShots_.push_back({id, Now() + oneShot.length(), scale});
    Audio::Output().Start(id, oneShot, volume_ * scale, false, gameObject().name());
}

void AudioSource::Pause() {
    if (!main_ || paused_) return;
    // Must come before paused_ is set, since played() leaves out the current run while paused.
    playedBefore_ = played();
    paused_ = true;
    Audio::Output().SetPaused(main_, true);
}

void AudioSource::UnPause() {
    if (!main_ || !paused_) return;
    paused_ = false;
    runStart_ = Now();
    Audio::Output().SetPaused(main_, false);
}

void AudioSource::Stop() {
    if (main_) Audio::Output().Stop(main_);
    main_ = 0;
    mainClip_ = nullptr;
    paused_ = false;
    playedBefore_ = 0;
}

// Time from earlier runs plus the current one: started at 10, paused at 12 and resumed at 20, it
// gives 3 at time 21.
double AudioSource::played() const { return playedBefore_ + (paused_ ? 0 : Now() - runStart_); }

bool AudioSource::isPlaying() const {
    if (!main_ || paused_ || !mainClip_) return false;
    return mainLoop_ || played() < mainClip_->length();
}

float AudioSource::time() const {
    if (!main_ || !mainClip_) return 0;
    const double length = mainClip_->length();
    const double t = played();
    // Keeps a clip without notes away from fmod, which gives NaN for a length of 0.
    if (length <= 0) return 0;
    return static_cast<float>(mainLoop_ ? std::fmod(t, length) : std::min(t, length));
}

void AudioSource::Prune() {
    const double now = Now();
    std::erase_if(oneShots_, [now](const Voice& v) { return v.ends <= now; });
}

// Counts one-shots by end time because finished ones may still be in the list; a paused main clip
// is not counted.
int AudioSource::voiceCount() const {
    const double now = Now();
    int n = isPlaying() ? 1 : 0;
    for (const Voice& v : oneShots_) n += v.ends > now ? 1 : 0;
    return n;
}

void RegisterAudioTypes() {
    ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
    AssetRegistry::Instance().Register<AudioClip>("AudioClip");
}

}  // namespace engine
