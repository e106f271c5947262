#pragma once
// The music player: one object named "Music" for the whole run, reached through Music.
// A copy met in a later scene destroys itself. It plays one looping track at a time:
// the menus' track, the board's, or the boss fight's; muting keeps the track running
// silently so that it carries on where it was when unmuted.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class MusicController : public Behaviour {
public:
    static inline MusicController* Music = nullptr;

    enum Track { kMenu = 0, kPlay = 1, kBoss = 2 };

    std::vector<AudioClipPtr> MusicClips;  // by Track
    Ref<AudioSource> audiosource;
    Vec3 originalPosition{};

    // A root object "Music" with its source and the generated tracks.
    static MusicController* Create();

    void Awake() override;
    void OnDestroy() override;

    // Keeps the menu track running if it already is, so screens can hand it on.
    void PlayHomeMusic();
    void BG_menu();
    // The board's track, or the boss fight's in a boss level (the play scene says which).
    void BG_play(bool bossLevel);
    void MusicON();
    void MusicOFF();
    // Mutes when the stored "MUSIC" is 1, unmutes otherwise.
    void ApplyStoredSetting();
    void resetPosition();

private:
    void PlayTrack(int track);
};

}  // namespace gt
