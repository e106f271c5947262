#pragma once
// Base of everything a Ref can point at (scene objects and behaviours). Each live
// object owns one slot of a handle table; destroying it bumps the slot's generation,
// so every Ref made earlier reads empty from then on.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace gt {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t HandleIndex() const { return index_; }
    uint32_t HandleGeneration() const { return generation_; }

    // The live object in a handle slot, or null when that generation has gone.
    static Object* Resolve(uint32_t index, uint32_t generation);
    // Live objects in the handle table.
    static int LiveCount();

protected:
    Object();

private:
    uint32_t index_;
    uint32_t generation_;
};

// Weak handle to an Object-derived T: slot index + generation. Reads as empty once
// the object is destroyed, so "if it still exists" is `if (ref)`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` clear a handle
    Ref(T* p) {             // NOLINT: handles are made from pointers all the time
        if (p) {
            index_ = p->HandleIndex();
            generation_ = p->HandleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(index_, generation_));
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { generation_ = 0; }

private:
    T* Checked() const {
        T* p = Get();
        assert(p &&
               "a Ref was followed after its object was destroyed (or was never set): test it with "
               "if (ref)");
        return p;
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace gt
