#pragma once
// The objects that live for the whole run (sound, music, navigation, ads). Every scene
// that can be the first one makes them; in later scenes the copies remove themselves.
namespace gt {
void CreateRunObjects();
}  // namespace gt
