#pragma once
// A play scene on a board written in the test: level texts go into a temporary asset
// folder searched before the shipped ones, and the board can be repainted jewel by jewel.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "cascade/Supporter.h"
#include "meta/PLayerInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"
#include "scenes/Scenes.h"

namespace gt::test {

// Nine rows of seven codes, top row first, from rows like "1 1 0 1 1 1 1".
inline std::string LevelTextOf(const std::vector<std::string>& rows,
                               const std::string& bossLine = "") {
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (char c : row) line += c == ' ' ? '\t' : c;
        text += line + "\n";
    }
    if (!bossLine.empty()) text += bossLine;  // no line feed after the boss values
    return text;
}

inline const std::vector<std::string> kFullBoard(9, "1 1 1 1 1 1 1");

// Sprite renderers switched on in an object's subtree.
inline int ShownRenderers(const SceneObject& obj) {
    int on = 0;
    for (const SpriteRenderer* r : obj.GetComponents<SpriteRenderer>()) on += r->Enabled();
    for (const SceneObject* child : obj.Children()) on += ShownRenderers(*child);
    return on;
}

// A colouring with no move on it, to paint small cases onto.
inline const std::vector<std::string> kCalm = {"ABCDEFA", "CDEFABC", "EFABCDE",
                                               "ABCDEFA", "CDEFABC", "EFABCDE",
                                               "ABCDEFA", "CDEFABC", "EFABCDE"};

class BoardTest : public EngineTest {
protected:
    std::filesystem::path root;
    std::vector<std::string> savedRoots = Resources::Roots();
    bool clearBoosterGrants = true;

    void SetUp() override {
        root =
            std::filesystem::path(testing::TempDir()) /
            ("board-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Maps");
        std::vector<std::string> roots{root.string()};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        Resources::SetRoots(roots);
        RegisterScenes();
    }
    void TearDown() override { Resources::SetRoots(savedRoots); }

    void WriteLevel(const std::string& name, const std::string& text) {
        std::ofstream(root / "Maps" / (name + ".txt"), std::ios::binary) << text;
    }

    // Loads the play scene for arcade level `level` (or classic when level is 0) and
    // steps until the board stands and the start routine has run.
    void Play(int level, int frames = 100) {
        if (level > 0) {
            PLayerInfo::MODE = PLayerInfo::ARCADE;
            PLayerInfo::MapPlayer = PLayerInfo::ArcadeRecord(level);
        } else {
            PLayerInfo::MODE = PLayerInfo::CLASSIC;
            PLayerInfo::MapPlayer = PLayerInfo::ClassicRecord(1);
        }
        Time::SetTimeScale(1);  // as the navigation does on the way in
        // Levels are played from the map, which leaves no booster waiting; a test of the
        // grants writes its own keys and clears this.
        if (clearBoosterGrants) {
            for (const char* key : {"ExtraTime", "MultiBooster", "RawBooster"})
                Prefs::SetInt(key, 1);
        }
        SceneManager::LoadScene("PlayScene");
        Step(frames);
    }

    static GameController& Game() { return *GameController::action; }
    // Where the finger goes to touch cell (x, y).
    static Vec2 ScreenOf(int x, int y) {
        return Camera::Main()->WorldToScreenPoint({float(x), float(y), 0}).xy();
    }
    static GribManager& Grid() { return *GribManager::cell; }
    static JewelSpawner& Spawner() { return *JewelSpawner::spawn; }
    static JewelObj* JewelAt(int x, int y) { return Spawner().JewelGribScript[x][y].Get(); }

    // Repaints the board: rows top first, 'A'..'G' a jewel of type 0..6, '.' no jewel.
    static void Paint(const std::vector<std::string>& rows) {
        for (int r = 0; r < 9; ++r) {
            const int y = 8 - r;
            for (int x = 0; x < 7; ++x) {
                const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
                JewelObj* j = JewelAt(x, y);
                if (c == '.') {
                    Spawner().JewelGrib[x][y] = nullptr;
                    Spawner().JewelGribScript[x][y] = nullptr;
                } else if (j) {
                    j->jewel.JewelType = c - 'A';
                }
            }
        }
    }

    int CountPieces(const std::string& prefix) const {
        int n = 0;
        for (SceneObject* c : FindObject("BorderParent")->Children()) {
            n += c->Name().rfind(prefix, 0) == 0;
        }
        return n;
    }
};

}  // namespace gt::test
