#pragma once
// The menus' half of autoplay: on the home screen it presses arcade; on the map it plays
// the level whose pop-up is open, or opens the highest unlocked level (scrolling to it
// first); on a win it presses Next, on a loss Restart, and after three losses in a row of
// one level it goes home and back to the map. Like the board's bot it acts only through
// the pointer, after a human pause drawn from the bot's own random stream, so a
// recording of a run replays without it.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class MenuPilot : public Behaviour {
public:
    static constexpr int kLossesBeforeBreak = 3;

    // A pilot that stays across scene loads.
    static MenuPilot* Attach();

    int taps = 0;
    int wins = 0;
    int losses = 0;  // in a row, of lossLevel
    int lossLevel = 0;

    void Update() override;

private:
    void OnHome();
    void OnMap();
    void OnPlay();
    // What to press on a result panel just shown, counting the run of losses.
    const char* Choose(bool won);
    // Taps `name` (a UI widget) once it is shown and takes presses.
    bool TapButton(const char* name);
    void TapScreen(Vec2 screen);
    void Drag(Vec2 from, Vec2 to);
    // Waits a human moment first: true once the pause since the last action is over.
    bool Ready();
    void Acted(int frames);

    int64_t busyUntil_ = -1;
    int64_t readyAt_ = -1;
    bool resultSeen_ = false;
    const char* choice_ = "Restart";
    bool takingBreak_ = false;  // on the way home after a run of losses
};

}  // namespace gt
