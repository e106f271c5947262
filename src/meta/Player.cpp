/*
 * Writes a record as comma-terminated fields, for example "False,3,500,2," in the order
 * PlayerUtils reads back.
 */
#include "meta/Player.h"

namespace gt {

std::string Player::ToSaveString() const {
    std::string text = Locked ? "True," : "False,";
    text += std::to_string(Stars) + ',';
    text += std::to_string(HightScore) + ',';
    text += std::to_string(Background) + ',';
    return text;
}

}  // namespace gt
