#include "meta/DataLoader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "cascade/Ulti.h"
#include "meta/CameraMovement.h"
#include "meta/Map.h"
#include "meta/PlayerUtils.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {

// The map's stretches of scenery: levels up to `last` use `background`.
struct BackgroundRange {
    int last;
    int background;
};

constexpr BackgroundRange kBackgrounds[] = {
    {24, 0},  {46, 3},  {48, 1},  {85, 2},  {101, 0}, {121, 1},
    {140, 2}, {181, 3}, {223, 2}, {241, 1}, {279, 0}, {720, 2},
};

int DefaultBackground(int level) {
    for (const BackgroundRange& range : kBackgrounds) {
        if (level <= range.last) return range.background;
    }
    return kBackgrounds[std::size(kBackgrounds) - 1].background;
}

constexpr float kRowStep = 1.5f;
constexpr float kTopRowY = 3;
constexpr int kRows = DataLoader::kLevels / DataLoader::kColumns;
constexpr int kRowMargin = 1;  // rows kept on beyond the screen's edge, for the marker's glide

}  // namespace

Player DataLoader::DefaultRecord(int level) {
    Player record;
    record.Level = level;
    record.Name = std::to_string(level);
    record.Locked = level != 1;
    record.Background = DefaultBackground(level);
    return record;
}

const std::string& DataLoader::DefaultProgress() {
    static const std::string text = [] {
        std::string all;
        for (int level = 1; level <= PlayerUtils::kRecords; ++level) {
            all += DefaultRecord(level).ToSaveString();
        }
        return all;
    }();
    return text;
}

void DataLoader::SeedFirstRun() {
    if (Prefs::GetInt(KEY_FRISTTIME) == 1) return;
    // Only a store without progress is a first run: a lost or damaged flag must never
    // write the default list over what the player has won.
    if (Prefs::HasKey(KEY_DATA)) {
        Log::Warnf("The first-run flag \"%s\" was missing or damaged; the stored progress is kept",
                   KEY_FRISTTIME);
    } else {
        Prefs::SetString(KEY_DATA, DefaultProgress());
    }
    Prefs::SetInt(KEY_FRISTTIME, 1);
    // One commit for both keys: the flag is never on disk without the progress it vouches for.
    Prefs::Save();
}

void DataLoader::LoadList() {
    SeedFirstRun();
    MyData = PlayerUtils().Load();
}

Vec2 DataLoader::MapPos(int index) {
    return {-2.0f + static_cast<float>(index % kColumns),
            kTopRowY - kRowStep * static_cast<float>(index / kColumns)};
}

void DataLoader::Awake() {
    Data = this;
}

void DataLoader::OnDestroy() {
    if (Data == this) Data = nullptr;
}

void DataLoader::Start() {
    Time::SetTimeScale(1);
    listmap.assign(kLevels, Ref<SceneObject>());
    SeedFirstRun();
    StartRoutine(MapButtonDrawer());
}

void DataLoader::MapPosD() {
    for (int i = 0; i < kLevels; ++i) mappos[static_cast<size_t>(i)] = MapPos(i);
}

void DataLoader::insmap(Vec2 position, int index) {
    SceneObject* button = gt::Instantiate(map, mapParent.Get());
    button->SetLocalPosition({position.x, position.y, 0});
    tmp = button;
    listmap[static_cast<size_t>(index)] = button;
    const std::string name = std::to_string(index + 1);
    if (button->ChildCount() > 1) {
        if (auto* label = button->Child(1)->GetComponent<TextMesh>()) label->text = name;
    }
    button->SetName(name);
    if (Map* m = button->GetComponent<Map>()) {
        m->map = MyData[static_cast<size_t>(index)];
        m->SetMapInfo();
    }
}

void DataLoader::BuildButtons() {
    for (int i = 0; i < kLevels; ++i) insmap(mappos[static_cast<size_t>(i)], i);
    shownFirst_ = 0;
    shownLast_ = kRows - 1;
}

Routine DataLoader::MapButtonDrawer() {
    enableclick = false;
    MapPosD();
    if (processbar) processbar->fillAmount = 0.3f;
    co_await WaitSeconds(0.3f);
    MyData = PlayerUtils().Load();
    if (processbar) processbar->fillAmount = 0.5f;
    co_await WaitSeconds(0.3f);
    BuildButtons();
    if (processbar) processbar->fillAmount = 1;
    if (LoadingParent) LoadingParent->SetActive(false);
    enableclick = true;
    CameraMovement* cam = CameraMovement::mcamera;
    StartRoutine(HideFarRows());
    const int target = CameraMovement::StarPointMoveIndex;
    if (target < 0 || target >= kLevels || !cam) {
        EntryWithoutGlide();
        co_return;
    }
    StarPointMove();
    co_await WaitSeconds(STARMOVE_TIME);
    const PlayerRef record = MyData[static_cast<size_t>(target)];
    if (cam->itsTimeForRating()) {
        cam->ShowRateUsMenu(record);
    } else {
        cam->PopUpShow(record);
    }
    if (SceneObject* button = listmap[static_cast<size_t>(target)].Get()) {
        const Vec3 at = button->Position();
        Prefs::SetFloat("LASTPOS", at.y + 0.5f);
        Prefs::SetFloat("LASTPOSX", at.x);
    }
}

// The far rows go dark a frame after the buttons are made: by then every button has
// started, so the frame loop no longer looks at them while they wait off screen.
Routine DataLoader::HideFarRows() {
    co_await NextFrame();
    if (CameraMovement* cam = CameraMovement::mcamera) cam->CameraPosUpdate();
}

void DataLoader::EntryWithoutGlide() {
    CameraMovement* cam = CameraMovement::mcamera;
    const int completed = Prefs::GetInt("LevelComplete");
    if (cam && cam->itsTimeForRating()) {
        // After the last level there is no next record: the prompt keeps level 720's.
        cam->ShowRateUsMenu(MyData[static_cast<size_t>(std::min(completed, kLevels - 1))]);
    } else if (cam && completed == 0) {
        cam->PopUpShow(MyData[0]);
    }
    // One overlay serves the entry and the pop-up: a pop-up that just opened keeps it.
    if (fade && !(cam && cam->isPopup)) fade->raycastTarget = false;
    if (cam && cam->StarPoint && cam->StarPoint->ChildCount() > 0) {
        if (auto* anim = cam->StarPoint->Child(0)->GetComponent<Animation>())
            anim->Play("StarPoint");
    }
}

void DataLoader::StarPointMove() {
    Log::Info("StarPointMove");
    enableclick = false;
    CameraMovement* cam = CameraMovement::mcamera;
    SceneObject* button = listmap[static_cast<size_t>(CameraMovement::StarPointMoveIndex)].Get();
    if (!cam || !cam->StarPoint || !button) return;
    const Vec3 p = button->LocalPosition();
    const Vec3 t = p + Vec3{0, 0.5f, -0.3f};
    Log::Infof("pos (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    Log::Infof("new pos (%.2f, %.2f, %.2f)", t.x, t.y, t.z);
    SceneObject* marker = cam->StarPoint.Get();
    const Vec3 from = marker->LocalPosition();
    Ulti::MoveTo(marker, from.xy(), t.xy(), STARMOVE_TIME, t.z);
    StartRoutine(stopanimation());
}

Routine DataLoader::stopanimation() {
    CameraMovement* cam = CameraMovement::mcamera;
    if (!cam || !cam->StarPoint || cam->StarPoint->ChildCount() == 0) co_return;
    Ref<SceneObject> pin = cam->StarPoint->Child(0);
    pin->SetLocalPosition({0, 0.619f, 0});
    co_await WaitSeconds(1);
    if (!pin) co_return;
    if (auto* anim = pin->GetComponent<Animation>()) anim->Play("StarPoint");
}

void DataLoader::ShowRowsAround(float cameraY, float halfHeight) {
    // Until the buttons stand (and have started) nothing is switched off.
    if (listmap.empty() || !listmap[0]) return;
    // Row r sits at height 3 - 1.5 r; a button reaches 0.5 above and below its centre.
    const float top = cameraY + halfHeight + 0.5f, bottom = cameraY - halfHeight - 0.5f;
    const int first = std::clamp(
        static_cast<int>(std::floor((kTopRowY - top) / kRowStep)) - kRowMargin, 0, kRows - 1);
    const int last = std::clamp(
        static_cast<int>(std::ceil((kTopRowY - bottom) / kRowStep)) + kRowMargin, 0, kRows - 1);
    for (int row = 0; row < kRows; ++row) {
        const bool was = row >= shownFirst_ && row <= shownLast_;
        const bool now = row >= first && row <= last;
        if (was == now) continue;
        for (int c = 0; c < kColumns; ++c) {
            if (SceneObject* b = listmap[static_cast<size_t>(row * kColumns + c)].Get())
                b->SetActive(now);
        }
    }
    shownFirst_ = first;
    shownLast_ = last;
    for (size_t w = 0; w < backdrops.size(); ++w) {
        const float tileTop = kBackdropTop - kBackdropHeight * static_cast<float>(w);
        const bool near = tileTop > bottom - 1 && tileTop - kBackdropHeight < top + 1;
        if (backdrops[w] && backdrops[w]->ActiveSelf() != near) backdrops[w]->SetActive(near);
    }
}

}  // namespace gt
