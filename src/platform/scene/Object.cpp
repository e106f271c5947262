/*
 * Implements the handle table behind Ref: constructing an Object claims a slot and a new
 * generation, destroying it retires both, and Resolve compares generations to tell a live object
 * from a stale handle.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace gt {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays unused
    std::vector<uint32_t> freeList;
    int live = 0;
};
HandleTable& Table() {
    // Built on first use, so it exists before the first Object and outlives static ones.
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeList.empty()) {
        index_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[index_];
    // Skips 0 on wraparound, since a Ref reads generation 0 as empty. A new slot's first object
    // gets 1; destroying it makes that 2 and the next occupant gets 3, so a handle holding 1 no
    // longer matches.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.object = this;
    generation_ = s.generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[index_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.freeList.push_back(index_);
    --t.live;
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    const HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

int Object::LiveCount() {
    return Table().live;
}

}  // namespace gt
