/*
 * Plays the game's short effects through one source that outlives scene changes. Create builds the
 * object with its clips, and Awake either claims the shared Sound pointer or destroys the
 * newcomer. Each named effect passes its Clip index to PlayClip, which looks the clip up in
 * SoundClips, so the order of that list decides what is heard.
 */
#include "meta/SoundController.h"

#include "platform/audio/AudioClips.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {

std::vector<AudioClipPtr> SoundController::DefaultClips() {
    // Star is the star jewel's arrival; the boss's breaking glass uses the boss hit.
    static const char* const kNames[kClipCount] = {"Click", "JewelCrash", "LockCrash", "IceCrash",
                                                   "Win",   "Lose",       "Star",      "Fire",
                                                   "Gun",   "Boom",       "BossHit"};
    // Names are matched to Clip values by position alone: "Star" at index 6 is kStarIn and
    // "BossHit" at index 10 is kGlassBreak. A new clip needs the same place in both lists.
    std::vector<AudioClipPtr> clips;
    for (const char* name : kNames) clips.push_back(AudioClips::Get(name));
    return clips;
}

SoundController* SoundController::Create() {
    SceneObject* obj = CreateObject("Sound");
    obj->AddComponent<AudioSource>();
    auto* sound = obj->AddComponent<SoundController>();
    sound->SoundClips = DefaultClips();
    return sound;
}

void SoundController::Awake() {
    if (!Sound) {
        DontDestroyOnLoad(&Owner());
        Sound = this;
        // The source is settled before ApplyStoredSetting runs, because SoundON and SoundOFF do
        // nothing while audiosource is empty.
        if (!audiosource) audiosource = Owner().GetComponent<AudioSource>();
        if (!audiosource) audiosource = Owner().AddComponent<AudioSource>();
        // The switches re-apply the setting on the screens that have them; this makes the
        // stored choice hold from the first sound on, wherever the run starts.
        ApplyStoredSetting();
    } else if (Sound != this) {
        Destroy(&Owner());
    }
    // Remembered here for resetPosition, which puts the object back to this local position.
    originalPosition = Owner().LocalPosition();
}

void SoundController::OnDestroy() {
    // A duplicate that is destroyed leaves the pointer alone, as it still refers to the first
    // player.
    if (Sound == this) Sound = nullptr;
}

void SoundController::PlayClip(int index) {
    // SoundClips is public and may be shorter than kClipCount, so an index past its end is
    // ignored: with 5 clips, kLose (5) stays silent.
    if (!audiosource || index < 0 || index >= static_cast<int>(SoundClips.size())) return;
    // An empty slot is skipped too, which lets a missing clip keep its place without shifting the
    // later ones.
    if (const AudioClipPtr& clip = SoundClips[index]) audiosource->PlayOneShot(clip, 1);
}

void SoundController::Click() {
    PlayClip(kClick);
}
void SoundController::JewelCrash() {
    PlayClip(kJewelCrash);
}
void SoundController::LockCrash() {
    PlayClip(kLockCrash);
}
void SoundController::IceCrash() {
    PlayClip(kIceCrash);
}
void SoundController::Win() {
    PlayClip(kWin);
}
void SoundController::Lose() {
    PlayClip(kLose);
}
void SoundController::StarIn() {
    PlayClip(kStarIn);
}
void SoundController::Fire() {
    PlayClip(kFire);
}
void SoundController::Gun() {
    PlayClip(kGun);
}
void SoundController::Boom() {
    PlayClip(kBoom);
}
void SoundController::GlassBreak() {
    PlayClip(kGlassBreak);
}

void SoundController::SoundON() {
    if (audiosource) audiosource->SetMute(false);
}

void SoundController::SoundOFF() {
    if (audiosource) audiosource->SetMute(true);
}

void SoundController::ApplyStoredSetting() {
    if (Prefs::GetInt("SOUND") == 1) {
        SoundOFF();
    } else {
        SoundON();
    }
}

void SoundController::resetPosition() {
    Owner().SetLocalPosition(originalPosition);
}

}  // namespace gt
