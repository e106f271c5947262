#include "cascade/Ulti.h"

namespace gt {

std::vector<JewelObj*> Ulti::ListPlus(const std::vector<JewelObj*>& l1,
                                      const std::vector<JewelObj*>& l2, JewelObj* bonus) {
    std::vector<JewelObj*> out(l1.rbegin(), l1.rend());
    if (bonus) out.push_back(bonus);
    out.insert(out.end(), l2.begin(), l2.end());
    return out;
}

}  // namespace gt
