#pragma once
// The sound-effects player: one object named "Sound" for the whole run, reached through
// Sound. A copy met in a later scene destroys itself, so Sound always holds the first
// one. Each operation plays its clip once at volume 1 on the one effects source, over
// whatever is already sounding; muting silences every later effect.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class SceneObject;

class SoundController : public Behaviour {
public:
    static inline SoundController* Sound = nullptr;

    enum Clip {
        kClick = 0,
        kJewelCrash,
        kLockCrash,
        kIceCrash,
        kWin,
        kLose,
        kStarIn,
        kFire,
        kGun,
        kBoom,
        kGlassBreak,
        kClipCount
    };

    std::vector<AudioClipPtr> SoundClips;  // by Clip index; a missing one plays nothing
    Ref<AudioSource> audiosource;
    Vec3 originalPosition{};

    // The generated clips in Clip order.
    static std::vector<AudioClipPtr> DefaultClips();
    // A root object "Sound" with its source and the default clips, for a scene builder.
    // In a later scene it removes itself again and the first one stays.
    static SoundController* Create();

    void Awake() override;
    void OnDestroy() override;

    void Click();
    void JewelCrash();
    void LockCrash();
    void IceCrash();
    void Win();
    void Lose();
    void StarIn();
    void Fire();
    void Gun();
    void Boom();
    void GlassBreak();

    void SoundON();
    void SoundOFF();
    // Mutes when the stored "SOUND" is 1, unmutes otherwise.
    void ApplyStoredSetting();
    void resetPosition();

private:
    void PlayClip(int index);
};

}  // namespace gt
