/*
 * Post appends under the mutex; Pump swaps the whole list out and runs it with the lock released,
 * so work may itself call Post without deadlock.
 */
#include "platform/device/MainThreadQueue.h"

namespace gt {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

int MainThreadQueue::Pump() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(work_);
    }
    for (auto& w : batch) w();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

}  // namespace gt
