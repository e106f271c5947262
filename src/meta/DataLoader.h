#pragma once
// The map loader, the map scene's behaviour: holds the level list for the whole run,
// seeds the default progress on the first run, lays the 720 level buttons out in 144
// rows of five, and runs the map's entry sequence (loading bar, buttons, then the star
// marker's glide or the pop-up that opens by itself).
#include <string>
#include <vector>

#include "meta/Player.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/UIImage.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace gt {

class DataLoader : public Behaviour {
public:
    static constexpr const char* KEY_DATA = "DATA";
    static constexpr const char* KEY_FRISTTIME = "one";
    static constexpr const char* KEY_MAPPOS = "mappos";  // reserved; nothing stores it
    static constexpr int kLevels = 720;
    static constexpr int kColumns = 5;
    static constexpr float STARMOVE_TIME = 1.0f;

    enum MapSpriteIndex { kLocked = 0, kOpen = 1, kStarred = 2, kStarOn = 3, kStarOff = 4 };

    static inline DataLoader* Data = nullptr;
    // Index k holds level k + 1 once loaded; replaced whole by each load.
    static inline std::vector<PlayerRef> MyData;
    // Level buttons take touches only while this is set.
    static inline bool enableclick = false;

    Template map;  // one level button
    Ref<SceneObject> tmp;
    Ref<SceneObject> mapParent;
    std::vector<Ref<SceneObject>> listmap;  // index = level - 1
    std::vector<Vec2> mappos = std::vector<Vec2>(kLevels);
    Ref<UIImage> processbar;
    Ref<SceneObject> LoadingParent;
    Ref<UIImage> fade;                 // its raycast switch keeps touches off the map
    std::vector<SpriteRef> MapSprite;  // by MapSpriteIndex
    // The scenery stacked down the map, top first, each `kBackdropHeight` tall from the seam
    // above the first row; switched on only near the camera, like the rows.
    std::vector<Ref<SceneObject>> backdrops;
    static constexpr float kBackdropTop = 3.75f;
    static constexpr float kBackdropHeight = 18;
    std::string datadefaut = DefaultProgress();

    // What a fresh installation starts from: level 1 open, every other level locked, no
    // stars or scores, each level's background from its range of the map.
    static const std::string& DefaultProgress();
    // The record of `level` (1..720) in the default progress, Level and Name included.
    static Player DefaultRecord(int level);
    // Stores the default progress under "DATA" unless "one" says it was stored before.
    static void SeedFirstRun();
    // Seeds on the first run, then replaces MyData with the stored list.
    static void LoadList();
    // Where level index i's button sits under the map parent.
    static Vec2 MapPos(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void MapPosD();
    void insmap(Vec2 position, int index);
    // All 720 buttons at once, while the loading panel covers the screen.
    void BuildButtons();
    Routine MapButtonDrawer();
    void StarPointMove();
    Routine stopanimation();
    // Shows only the rows within `margin` rows of what a camera at `cameraY` sees, so a
    // frame draws a screenful of buttons, not 720.
    void ShowRowsAround(float cameraY, float halfHeight);

private:
    void EntryWithoutGlide();
    Routine HideFarRows();
    int shownFirst_ = 0, shownLast_ = -1;  // rows switched on now
};

}  // namespace gt
