#pragma once
// The music and sound switches of a screen: when the screen starts they show the stored
// settings and apply them to the two players; a press flips the setting, stores it and
// applies it at once. The more-games control opens the address from the settings.
#include <string>

#include "platform/render/ui/UIImage.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class SoundMusicButtonControll : public Behaviour {
public:
    Ref<UIImage> Sound;  // the sound switch's picture
    Ref<UIImage> Music;  // the music switch's picture
    std::string MoreGamesUrl;

    void Start() override { SetButtonState(); }

    void SetButtonState();
    void BMusic();
    // The click comes after the switch, so switching sounds off is silent.
    void BSound();
    void BMore();
};

}  // namespace gt
