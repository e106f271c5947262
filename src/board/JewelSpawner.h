#pragma once
// The jewel spawner: owns the board's jewel arrays, makes jewels, and gives a freshly
// built board its first fill, redone until a move exists.
#include <vector>

#include "board/BoardTypes.h"
#include "board/JewelObj.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace gt {

class JewelSpawner : public Behaviour {
public:
    static inline JewelSpawner* spawn = nullptr;
    static constexpr float BaseDistance = 1.0f;
    // How long the reshuffle's jewels take to fly from where the old jewels stood to
    // their new cells (the "Reshuffle" clip of the picture lasts as long).
    static constexpr float SHUFFLE_TIME = 0.4f;

    BoardArray<Ref<SceneObject>> JewelGrib{};
    BoardArray<Ref<JewelObj>> JewelGribScript{};
    Ref<SceneObject> JewelParent;
    Template JewelObject;
    Template JewelColor;
    Template Star;
    Ref<SceneObject> StarEffect;  // the flying star effect, switched on by SpawnStar
    std::vector<SpriteRef> JewelSprite;
    Ref<SceneObject> NoSelect;
    Ref<JewelObj> JewelScript;
    std::vector<std::vector<Ref<SceneObject>>> prespawnlist;

    // The jewel standing at (x, y) of the running board, or null.
    static JewelObj* JewelAt(int x, int y) {
        return spawn && OnBoard(x, y) ? spawn->JewelGribScript[x][y].Get() : nullptr;
    }
    // The highest row of column x whose cell is locked, or -1: nothing below it fills.
    static int HighestLockRow(int x);

    void Awake() override;
    void OnDestroy() override;

    void JewelMapCreate(const BoardArray<int>& Map);
    // A colour for a new jewel at (x, y) that completes no line with the two jewels to
    // its left or the two below; colour 0 after 101 refused draws.
    int randomjewel(int x, int y) const;
    SceneObject* RJewelInstantiate(int x, int y);
    SceneObject* JewelInstantiate(int x, int y);
    void EnableAllJewel();
    // Removes every jewel but the star.
    void RemakeGrib();
    // The reshuffle: new jewels (lines refused) until a move exists, then they fly in from
    // where the old ones stood and the cover and the no-move sign go off 0.75 s later.
    Routine Respawn();
    // A jewel of `type` with `power` at board cell (pos.x, pos.y), depth pos.z, replacing
    // whatever stood there; untouchable until its creator switches its touch area on.
    SceneObject* SpawnJewelPower(int type, int power, Vec3 pos);
    // The star jewel at board cell pos, replacing the jewel there without scoring it; its
    // picture stays hidden until the star effect arrives. Boss levels have no star.
    void SpawnStar(Vec2 pos);

    // Ordinary colours in play: 6 in arcade mode, 7 in classic.
    static int ColourCount();

private:
    struct Stand {
        int x, y, type;
    };
    // Every jewel on the board but the star, column by column, bottom up.
    std::vector<Stand> Standing() const;
    // Sets each new jewel off from a cell where an old one stood, one of its own colour
    // where there is one, and moves it to its own cell over SHUFFLE_TIME.
    void ShuffleIntoPlace(const std::vector<Stand>& before);
    // New jewels (lines refused) in every empty cell from each column's highest lock up.
    void Fill(const BoardArray<int>& Map);
    SceneObject* NewJewel(int x, int y);  // a copy of the template, entered in the arrays
    void SetColour(JewelObj* j, int x, int y, int type) const;
    void FillOnce(const BoardArray<int>& Map);
};

}  // namespace gt
