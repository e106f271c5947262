/*
 * Collects named draw callbacks and later runs the selected ones, saving an image and a sidecar
 * for each. Registering only stores the callback; painting happens in WriteAll, where the calling
 * thread and its helpers take work from one shared counter. Callbacks therefore run at the same
 * time on different threads and must not change shared state unguarded.
 */
#include "SpriteCatalog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

namespace artgen {

namespace {
bool WriteSidecar(const std::string& path, const SpriteMeta& m, std::string* error) {
    std::ofstream out(path, std::ios::trunc);
    out << "ppu " << m.ppu << "\n";
    out << "pivot " << m.pivot.x << " " << m.pivot.y << "\n";
    if (m.sliced)
        out << "border " << m.left << " " << m.bottom << " " << m.right << " " << m.top << "\n";
    // Closing flushes the buffered text first, so a late write error still shows in the check
    // below.
    out.close();
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
}  // namespace

void SpriteCatalog::Add(std::string name, SpriteMeta meta, std::function<Canvas()> draw) {
    for (const auto& e : entries_) {
        if (e.name == name) {
            std::fprintf(stderr, "artgen: sprite '%s' is registered twice; rename one\n",
                         name.c_str());
            std::abort();
        }
    }
    entries_.push_back({std::move(name), meta, std::move(draw)});
}

bool SpriteCatalog::WriteAll(const std::string& dir, const std::string& filter, int threads) const {
    std::vector<const Entry*> todo;
    for (const auto& e : entries_)
        if (filter.empty() || e.name.find(filter) != std::string::npos) todo.push_back(&e);

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    auto work = [&] {
        // The atomic increment gives each index to exactly one worker.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Entry& e = *todo[i];
            Canvas canvas = e.draw();
            std::string error;
            std::string base = dir + "/" + e.name;
            // A failed image skips its sidecar, and the worker goes on with the next sprite.
            if (!canvas.SavePng(base + ".png", &error) ||
                !WriteSidecar(base + ".txt", e.meta, &error)) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "artgen: %s\n", error.c_str());
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; 0 or 1 adds no helpers.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // A filter that matches nothing counts as a failure, so a mistyped name is noticed.
    if (todo.empty()) {
        std::fprintf(stderr, "artgen: no sprite matches '%s'\n", filter.c_str());
        return false;
    }
    return ok;
}

}  // namespace artgen
