/*
 * Keeps one music source alive across scenes and switches its looping clip. Create builds the
 * object with its clips in Track order, and Awake either claims the shared Music pointer or
 * destroys the newcomer. The track methods all go through PlayTrack, while muting is separate and
 * leaves the chosen clip alone.
 */
#include "meta/MusicController.h"

#include "platform/audio/AudioClips.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {

MusicController* MusicController::Create() {
    SceneObject* obj = CreateObject("Music");
    AudioSource* source = obj->AddComponent<AudioSource>();
    source->SetLoop(true);
    auto* music = obj->AddComponent<MusicController>();
    for (const char* name : {"MusicHome", "MusicPlay", "MusicBoss"}) {
        music->MusicClips.push_back(AudioClips::Get(name));
    }
    return music;
}

void MusicController::Awake() {
    if (!Music) {
        DontDestroyOnLoad(&Owner());
        Music = this;
        // A source already assigned or already on the object is reused. It must be found before
        // the stored setting is applied, since MusicON and MusicOFF do nothing without one.
        if (!audiosource) audiosource = Owner().GetComponent<AudioSource>();
        if (!audiosource) audiosource = Owner().AddComponent<AudioSource>();
        audiosource->SetLoop(true);
        ApplyStoredSetting();
    } else if (Music != this) {
        Destroy(&Owner());
    }
    originalPosition = Owner().LocalPosition();
}

void MusicController::OnDestroy() {
    // A destroyed duplicate must not clear the pointer, which still belongs to the surviving
    // player.
    if (Music == this) Music = nullptr;
}

void MusicController::PlayTrack(int track) {
    if (!audiosource || track >= static_cast<int>(MusicClips.size())) return;
    audiosource->SetClip(MusicClips[track]);
    audiosource->Play();
}

void MusicController::PlayHomeMusic() {
    if (!audiosource || MusicClips.empty()) return;
    // Restarts only when another clip is set or nothing is playing; BG_menu, by contrast, starts
    // the track anew on each call.
    if (audiosource->Clip() != MusicClips[kMenu] || !audiosource->IsPlaying()) PlayTrack(kMenu);
}

void MusicController::BG_menu() {
    PlayTrack(kMenu);
}

void MusicController::BG_play(bool bossLevel) {
    PlayTrack(bossLevel ? kBoss : kPlay);
}

void MusicController::MusicON() {
    if (audiosource) audiosource->SetMute(false);
}

void MusicController::MusicOFF() {
    if (audiosource) audiosource->SetMute(true);
}

void MusicController::ApplyStoredSetting() {
    if (Prefs::GetInt("MUSIC") == 1) {
        MusicOFF();
    } else {
        MusicON();
    }
}

void MusicController::resetPosition() {
    Owner().SetLocalPosition(originalPosition);
}

}  // namespace gt
