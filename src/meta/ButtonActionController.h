#pragma once
// The scene navigation: one for the whole run. Every scene change goes through it, so
// the record and the mode the play scene needs are in PLayerInfo before it loads.
#include <string>

#include "meta/Player.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Button;

class ButtonActionController : public Behaviour {
public:
    static inline ButtonActionController* Click = nullptr;

    // The navigation object; a second copy met in a later scene removes itself.
    static ButtonActionController* Create();

    void Awake() override;
    void OnDestroy() override;

    // Classic play at stage `level`, its best score read from the store.
    void ClassicScene(int level);
    // An arcade level (FIXME: the interstitial on the way in comes with the ads).
    void ArcadeScene(PlayerRef record);
    void ClaimArcadeScene(PlayerRef record);
    // Leaves for the map (mode 1) or the home screen.
    void SelectMap(int mode);
    void HomeScene();
    // Flips the stored music switch "MUSIC" (1 = off).
    void BMusic(Button* button);
    // Loads `name` in the next frame.
    Routine GotoScreen(std::string name);

private:
    void LoadOrLeave(const std::string& name);
};

}  // namespace gt
