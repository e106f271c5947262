#pragma once
// The play screen's panels beyond the pause panel: the watch-video offer, the star's
// arrival and its instruction, and the result animations and panels.
namespace gt {

class GameController;
class JewelSpawner;
class SceneObject;
class Timer;

namespace play_panels {

// Reference-pixel size of the screen the panels are laid out on.
constexpr float kScreenWidth = 480;
constexpr float kScreenHeight = 800;

void BuildWatchVideoPanel(SceneObject* panels, Timer* timer);
// The star effect lives in the world, at `effects` (the effects layer); its instruction
// panel on `panels`.
void BuildStarArrival(SceneObject* effects, SceneObject* panels, JewelSpawner* spawner,
                      Timer* timer);
void BuildResults(SceneObject* panels, Timer* timer);
// Classic play only: "Stage N" and its target as the stage begins, and the stage's clear.
void BuildStageNotice(SceneObject* panels);
// The booster instruction over the top of the board; it lets every press through.
void BuildBoosterInstruction(SceneObject* panels, GameController* game);

}  // namespace play_panels
}  // namespace gt
