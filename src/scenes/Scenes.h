#pragma once
// Every scene of the game, registered by name with the SceneManager.
namespace gt {
inline constexpr const char* kFirstScene = "LoadingScene";
void RegisterScenes();
}  // namespace gt
