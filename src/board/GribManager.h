#pragma once
// The grid builder: reads the level file and builds the board's cells, its border and
// the crash-effect slots, then hands the board to the jewel spawner for the first fill.
#include <optional>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "board/Cell.h"
#include "board/CellObj.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace gt {

class GribManager : public Behaviour {
public:
    static inline GribManager* cell = nullptr;

    BoardArray<Ref<SceneObject>> GribCell{};
    BoardArray<Ref<CellObj>> GribCellObj{};
    Ref<SceneObject> GribParent;
    Template CellPrefab;
    std::vector<SpriteRef> CellSprite;
    Template border[4];  // 0 bottom, 1 top, 2 left, 3 right edge
    Template corner[8];  // 0-3 outer tl, tr, bl, br; 4-7 inner corners
    Ref<SceneObject> BorderParent;
    BoardArray<int> Map{};

    // The cell at (x, y) of the running board, or null off the board, on a hole or
    // when no board is built.
    static CellObj* CellAt(int x, int y) {
        return cell && OnBoard(x, y) ? cell->GribCellObj[x][y].Get() : nullptr;
    }
    // Its obstacle, 0 for none (or no cell).
    static int EffectAt(int x, int y) {
        const CellObj* c = CellAt(x, y);
        return c ? c->cell.CellEffect : 0;
    }

    void Awake() override;
    void OnDestroy() override;

    // Builds the whole board over a few frames. A level file that cannot be read stops
    // the build at once; LoadFailed() then tells.
    Routine GribMapCreate(std::string MapName);
    bool LoadFailed() const { return loadFailed_; }

    // The 7 x 9 codes of "Maps/<mapName>", with the level-number rules applied; empty
    // (with one log line) when the file is missing or malformed.
    std::optional<BoardArray<int>> MapReader(const std::string& mapName);
    void GribCreate(const BoardArray<int>& map);
    void CellInstantiate(int x, int y, int code);
    static Cell SetCell(int code, int x, int y);
    void EffectCrash(const BoardArray<int>& map);
    void BorderCreate(const BoardArray<int>& map);

    // A side or diagonal is open when the neighbour there is off the board or a hole.
    bool left(int x, int y) const { return Open(x - 1, y); }
    bool right(int x, int y) const { return Open(x + 1, y); }
    bool top(int x, int y) const { return Open(x, y + 1); }
    bool bot(int x, int y) const { return Open(x, y - 1); }
    bool topleft(int x, int y) const { return Open(x - 1, y + 1); }
    bool topright(int x, int y) const { return Open(x + 1, y + 1); }
    bool botleft(int x, int y) const { return Open(x - 1, y - 1); }
    bool botright(int x, int y) const { return Open(x + 1, y - 1); }

    void borderins(SceneObject* parent, bool l, bool r, bool t, bool b, int x, int y);
    void CornerOutChecker(SceneObject* parent, bool tl, bool tr, bool bl, bool br, int x, int y);
    void boderInChecker(const BoardArray<int>& map, int x, int y);

private:
    bool Open(int x, int y) const { return !OnBoard(x, y) || Map[x][y] == 0; }
    bool IsCell(const BoardArray<int>& map, int x, int y) const {
        return OnBoard(x, y) && map[x][y] >= 1;
    }
    void Place(const Template& piece, Vec2 offset);
    bool loadFailed_ = false;
};

}  // namespace gt
