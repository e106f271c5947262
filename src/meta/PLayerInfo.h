#pragma once
// Tells the play scene which record is played and in which mode; the navigation sets
// the class-wide fields before it loads the play scene.
#include <cstdint>

#include "meta/Player.h"
#include "platform/render/ui/UIText.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class PLayerInfo : public Behaviour {
public:
    static constexpr const char* KEY_CLASSIC_HISCORE = "classichightscore";

    static inline PLayerInfo* Info = nullptr;
    static inline PlayerRef MapPlayer;
    // The game mode: ARCADE walks the map, CLASSIC plays endless stages.
    static constexpr uint8_t CLASSIC = 0;
    static constexpr uint8_t ARCADE = 1;
    static inline uint8_t MODE = ARCADE;  // anything but ARCADE plays as classic
    static bool IsArcade() { return MODE == ARCADE; }
    static inline int32_t BACKGROUND = 0;

    int32_t Score = 0;
    Ref<UIText> textlv;  // shows the level number

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The stored record of map level `level`, seeding the progress on a first run. It is the
    // very record of DataLoader::MyData, so a win changes the list. Its lock is not looked at:
    // a level asked for by number is played. A number off the map (the command line allows
    // only 1..720) gets a record of its own, named after it, that is never stored.
    static PlayerRef ArcadeRecord(int level);
    // A classic stage: best score from "classichightscore", every other field zero.
    static PlayerRef ClassicRecord(int stage);
};

}  // namespace gt
