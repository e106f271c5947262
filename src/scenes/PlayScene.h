#pragma once
namespace gt {
class Scene;
// The play scene: camera, the four board layers, the templates of cells, jewels,
// border pieces and crash effects, the board controllers and the play screen's UI.
// It plays the record in PLayerInfo (an arcade level or a classic stage).
void BuildPlayScene(Scene& scene);
}  // namespace gt
