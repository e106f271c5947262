#pragma once
// An ads controller event: an ordered list of subscribers like a UI signal, whose
// subscriptions may be added and removed from any thread. Firing happens on the main
// thread, on a copy of the list taken under the lock.
#include <mutex>

#include "platform/render/ui/Signal.h"

namespace gt {

template <class... Args>
class AdEvent {
public:
    using Listener = typename Signal<Args...>::Listener;

    int AddListener(Listener fn) {
        std::lock_guard lock(mutex_);
        return signal_.AddListener(std::move(fn));
    }
    int AddListener(Object* owner, Listener fn) {
        std::lock_guard lock(mutex_);
        return signal_.AddListener(owner, std::move(fn));
    }
    void RemoveListener(int id) {
        std::lock_guard lock(mutex_);
        signal_.RemoveListener(id);
    }
    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        signal_.RemoveAllListeners();
    }
    size_t ListenerCount() const {
        std::lock_guard lock(mutex_);
        return signal_.ListenerCount();
    }
    void Invoke(Args... args) const {
        Signal<Args...> copy;
        {
            std::lock_guard lock(mutex_);
            copy = signal_;
        }
        copy.Invoke(args...);
    }

private:
    mutable std::mutex mutex_;
    Signal<Args...> signal_;
};

}  // namespace gt
