#pragma once
// One level's record. Records are shared: the record being played is the very one in
// the level list, so a change made while playing is a change to the list.
#include <memory>
#include <string>

namespace gt {

struct Player {
    int Level = 1;
    std::string Name;  // the decimal level number; empty for classic records
    bool Locked = true;
    int Stars = 0;
    int HightScore = 0;
    int Background = 0;  // 0..3: the play background of this level
};

using PlayerRef = std::shared_ptr<Player>;

}  // namespace gt
