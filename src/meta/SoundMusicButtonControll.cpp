/*
 * Keeps two stored switches, their pictures and the two players in step. A press handler reads the
 * stored value, writes the opposite and passes the new state to a helper that sets the picture and
 * tells the player. SetButtonState sends the stored values through the same helpers without
 * writing anything.
 */
#include "meta/SoundMusicButtonControll.h"

#include "meta/ButtonActionController.h"
#include "meta/MusicController.h"
#include "meta/SoundController.h"
#include "platform/device/Application.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {
using Nav = ButtonActionController;

void ShowMusic(UIImage* image, bool off) {
    if (image) image->sprite = Nav::SwitchPicture(off ? Nav::kMusicOff : Nav::kMusicOn);
    if (MusicController* m = MusicController::Music) off ? m->MusicOFF() : m->MusicON();
}

void ShowSound(UIImage* image, bool off) {
    if (image) image->sprite = Nav::SwitchPicture(off ? Nav::kSoundOff : Nav::kSoundOn);
    if (SoundController* s = SoundController::Sound) off ? s->SoundOFF() : s->SoundON();
}

void ClickSound() {
    if (SoundController::Sound) SoundController::Sound->Click();
}
}  // namespace

void SoundMusicButtonControll::SetButtonState() {
    ShowMusic(Music.Get(), Prefs::GetInt("MUSIC") == 1);
    ShowSound(Sound.Get(), Prefs::GetInt("SOUND") == 1);
}

void SoundMusicButtonControll::BMusic() {
    // A stored 1 means off and any other value means on, so a press takes 0 to 1 and 1 back to 0.
    const bool nowOff = Prefs::GetInt("MUSIC") != 1;
    Prefs::SetInt("MUSIC", nowOff ? 1 : 0);
    ShowMusic(Music.Get(), nowOff);
    ClickSound();
}

void SoundMusicButtonControll::BSound() {
    const bool nowOff = Prefs::GetInt("SOUND") != 1;
    Prefs::SetInt("SOUND", nowOff ? 1 : 0);
    ShowSound(Sound.Get(), nowOff);
    ClickSound();
}

void SoundMusicButtonControll::BMore() {
    ClickSound();
    Application::OpenURL(MoreGamesUrl);
}

}  // namespace gt
