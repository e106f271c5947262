#pragma once
// Work handed to the main thread from any other: posted under a lock, run in the order
// posted when the main thread pumps the queue (once a frame, in a fixed phase).
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gt {

class MainThreadQueue {
public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while it runs waits for the
    // next pump, so one frame cannot be kept busy without end.
    int Pump();
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    size_t Pending() const;

private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

}  // namespace gt
