#pragma once
namespace gt {
class Scene;
// The engine's living example: moving sprites, a button, a text, a routine, a sound.
void BuildSampleScene(Scene& scene);
}  // namespace gt
