#pragma once
// Tells the play scene which record is played and in which mode; the navigation sets
// the class-wide fields before it loads the play scene.
#include <cstdint>

#include "meta/Player.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class PLayerInfo : public Behaviour {
public:
    static constexpr const char* KEY_CLASSIC_HISCORE = "classichightscore";

    static inline PLayerInfo* Info = nullptr;
    static inline PlayerRef MapPlayer;
    static inline uint8_t MODE = 1;  // 1 arcade, anything else classic
    static inline int32_t BACKGROUND = 0;

    int32_t Score = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Records the command line and tests start from.
    static PlayerRef ArcadeRecord(int level);
    static PlayerRef ClassicRecord(int stage);
};

}  // namespace gt
