#include "meta/PLayerInfo.h"

#include <string>

#include "meta/DataLoader.h"
#include "meta/ScreenFit.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "play/EffectSpawner.h"

namespace gt {

void PLayerInfo::Awake() {
    Info = this;
    if (MapPlayer) BACKGROUND = MapPlayer->Background;
    ScreenFit::ApplyTallScreenCameraFix();
}

void PLayerInfo::Start() {
    Score = 0;
    if (!MapPlayer) return;
    if (EffectSpawner* effects = EffectSpawner::effect) {
        effects->SetLevel(MapPlayer->Level);
        effects->SetBest(MapPlayer->HightScore);
        effects->SetScore(0);
    }
    if (textlv) textlv->text = std::to_string(MapPlayer->Level);
}

void PLayerInfo::OnDestroy() {
    if (Info == this) Info = nullptr;
}

PlayerRef PLayerInfo::ArcadeRecord(int level) {
    DataLoader::LoadList();
    if (level >= 1 && level <= static_cast<int>(DataLoader::MyData.size())) {
        return DataLoader::MyData[static_cast<size_t>(level - 1)];
    }
    // Only tools and tests ask for boards off the map; such a record is played but never
    // enters the list, so nothing of it is stored.
    Log::Warnf("Level %d is not on the map; its record is not part of the progress", level);
    auto p = std::make_shared<Player>();
    p->Level = level;
    p->Name = std::to_string(level);
    return p;
}

PlayerRef PLayerInfo::ClassicRecord(int stage) {
    auto p = std::make_shared<Player>();
    p->Level = stage;
    p->HightScore = Prefs::GetInt(KEY_CLASSIC_HISCORE);
    return p;
}

}  // namespace gt
