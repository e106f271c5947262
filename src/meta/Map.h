#pragma once
// One level button of the map. Its children, in order: the face, the level number and
// the three stars. A locked level shows the locked face only and takes no touches; an
// open one its number and three empty stars; a level with stars the starred face and its
// stars. A press opens the level's pop-up on release unless the map scrolled meanwhile.
#include "meta/Player.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Map : public Behaviour {
public:
    enum Child { kFace = 0, kLabel = 1, kFirstStar = 2 };

    PlayerRef map;  // the level's record

    void SetMapInfo();
    void OnMouseDown();
    void OnMouseUp();
};

}  // namespace gt
