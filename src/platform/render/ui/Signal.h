#pragma once
// A list of callbacks fired together (a button's onClick, a slider's onValueChanged).
// A listener added with an owner is skipped once that owner is destroyed, so a
// callback never reaches a destroyed object; listeners may be added or removed while
// the signal fires (the change applies from the next firing).
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace gt {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) { return Add(Ref<Object>(), std::move(fn)); }
    int AddListener(Object* owner, Listener fn) { return Add(Ref<Object>(owner), std::move(fn)); }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.owned && !e.owner) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        bool owned;
        Ref<Object> owner;
        Listener fn;
    };
    int Add(Ref<Object> owner, Listener fn) {
        const bool owned = static_cast<bool>(owner);
        listeners_.push_back({++nextId_, owned, owner, std::move(fn)});
        return nextId_;
    }
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace gt
