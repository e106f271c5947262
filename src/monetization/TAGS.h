#pragma once
// Names shared by the screens; kept for the key of the player's id, which no screen reads
// yet.
#include <string>

#include "platform/scene/Behaviour.h"

namespace gt {

class TAGS : public Behaviour {
public:
    static const std::string USER_ID;  // "user_id"
};

}  // namespace gt
