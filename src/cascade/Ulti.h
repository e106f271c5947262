#pragma once
// The movement utility: the list join that match lists are built with (the linear
// moves and the fall routine come with the cascade).
#include <vector>

namespace gt {

class JewelObj;

class Ulti {
public:
    // l1 reversed, then bonus if there is one, then l2 in order.
    static std::vector<JewelObj*> ListPlus(const std::vector<JewelObj*>& l1,
                                           const std::vector<JewelObj*>& l2, JewelObj* bonus);
};

}  // namespace gt
