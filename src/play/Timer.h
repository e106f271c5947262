#pragma once
// The level controller: the level's state, its clock and pausing.
#include "platform/scene/Behaviour.h"

namespace gt {

class Timer : public Behaviour {
public:
    enum GameState { PLAYING = 0, PAUSE = 1, WIN = 2, LOST = 3 };

    static inline Timer* timer = nullptr;

    int GameTime = 270;  // seconds left
    Ref<SceneObject> NoSelect;
    Ref<SceneObject> FadePanel;
    Ref<SceneObject> PauseUI;
    Ref<SceneObject> Nomove;  // the no-more-moves sign

    void Awake() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
};

}  // namespace gt
