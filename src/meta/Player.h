#pragma once
// One level's record, created with every field at its zero value. Records are shared: the
// record being played is the very one in the level list, so a change made while playing is
// a change to the list.
#include <memory>
#include <string>

namespace gt {

struct Player {
    int Level = 0;     // 1..720 on the map; the stage number of a classic record
    std::string Name;  // the decimal level number; empty for classic records
    bool Locked = false;
    int Stars = 0;
    int HightScore = 0;
    int Background = 0;  // 0..3: the play background of this level

    // The stored text of the record: "True"/"False", Stars, HightScore and Background,
    // each followed by a comma. Level and Name come from the record's place in the list.
    std::string ToSaveString() const;
};

using PlayerRef = std::shared_ptr<Player>;

}  // namespace gt
