#include "meta/PLayerInfo.h"

#include <string>

#include "play/EffectSpawner.h"

namespace gt {

void PLayerInfo::Awake() {
    Info = this;
    if (MapPlayer) BACKGROUND = MapPlayer->Background;
}

void PLayerInfo::Start() {
    Score = 0;
    if (EffectSpawner* effects = EffectSpawner::effect; effects && MapPlayer) {
        effects->SetLevel(MapPlayer->Level);
        effects->SetBest(MapPlayer->HightScore);
        effects->SetScore(0);
    }
}

void PLayerInfo::OnDestroy() {
    if (Info == this) Info = nullptr;
}

PlayerRef PLayerInfo::ArcadeRecord(int level) {
    auto p = std::make_shared<Player>();
    p->Level = level;
    p->Name = std::to_string(level);
    p->Locked = false;
    p->Background = (level - 1) / 30 % 4;
    return p;
}

PlayerRef PLayerInfo::ClassicRecord(int stage) {
    auto p = std::make_shared<Player>();
    p->Level = stage;
    p->Locked = false;
    return p;
}

}  // namespace gt
