#pragma once
// The scene navigation: one for the whole run. Every scene change goes through it, so
// the record and the mode the play scene needs are in PLayerInfo before it loads.
#include <string>
#include <vector>

#include "meta/Player.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Button;
class UIImage;

class ButtonActionController : public Behaviour {
public:
    static inline ButtonActionController* Click = nullptr;

    enum SwitchSprite { kMusicOn = 0, kMusicOff = 1, kSoundOn = 2, kSoundOff = 3 };
    // The pictures of the music and sound switches, by SwitchSprite.
    std::vector<SpriteRef> ButtonSprite;

    // The navigation object; a second copy met in a later scene removes itself.
    static ButtonActionController* Create();
    // A switch picture, from the navigation when there is one (so every screen shows the
    // same), else straight from the generated art.
    static SpriteRef SwitchPicture(int index);

    void Awake() override;
    void OnDestroy() override;

    // Classic play at stage `level`, its best score read from the store.
    void ClassicScene(int level);
    // An arcade level, with the interstitial on the way in when the ads switch is on.
    void ArcadeScene(PlayerRef record);
    void ClaimArcadeScene(PlayerRef record);
    // Leaves for the map (mode 1) or the home screen; the map opens without a glide.
    void SelectMap(int mode);
    void HomeScene();
    void BackHomeScene();
    // Flips the stored music switch "MUSIC" (1 = off); the music follows it the next
    // time a screen's switches start.
    void BMusic(Button* button);
    // Flips "SOUND" and shows its picture on `image`; the source itself is not touched.
    void BSound(UIImage* image);
    void MoreGame(Button* button);
    void Rate(Button* button);
    // Loads `name` in the next frame.
    Routine GotoScreen(std::string name);
};

}  // namespace gt
