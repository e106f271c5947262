#pragma once
// One pointer (mouse and touch merged) and the back key, as they stand this frame.
// Positions are screen points: pixels of the game view, origin at its lower-left.
// The window feeds SDL events in; headless runs feed a script or a recording; the
// recorder writes every frame's input so a session replays frame for frame.
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

union SDL_Event;

namespace gt {

struct InputEvent {
    enum class Kind : uint8_t { Down, Up, Move, Back };
    Kind kind;
    Vec2 position;  // screen point (Down, Up, Move)
    // The position is in reference points of the 480 x 800 view (a recording), to be
    // turned into this screen's points when the event is applied.
    bool reference = false;
};

class Input {
public:
    Input();
    ~Input();

    static Input* Current() { return current_; }

    // Game-side queries.
    static bool PointerDown();  // went down this frame
    static bool PointerHeld();  // is down (including the frame it went down)
    static bool PointerUp();    // came up this frame
    static Vec2 PointerPosition();
    static bool BackPressed();  // the back key (Escape) went down this frame

    // Feeding. Events queue up and are applied at the start of the next frame; a
    // press and release in one frame are spread over two frames so no tap is lost.
    void Push(InputEvent e);
    void PushDown(Vec2 screen) { Push({InputEvent::Kind::Down, screen}); }
    void PushUp(Vec2 screen) { Push({InputEvent::Kind::Up, screen}); }
    void PushMove(Vec2 screen) { Push({InputEvent::Kind::Move, screen}); }
    void PushBack() { Push({InputEvent::Kind::Back, {}}); }
    // SDL window events: mouse and finger merged; presses in the letterbox bars ignored.
    void HandleSdlEvent(const SDL_Event& e);

    // Scripts and recordings share one text format (see docs/ENGINE.md):
    //   gleamtide-input 2 / seed N / then "FRAME down|up|move X Y" and "FRAME back".
    // Version 2 holds reference points, so a recording replays at any window size;
    // version 1 files hold screen points. A recording is on disk up to the last frame
    // that had input, whatever becomes of the process after it.
    bool LoadScript(const std::string& path, uint64_t* seedOut);
    void AddScripted(int64_t frame, InputEvent e);
    bool StartRecording(const std::string& path, uint64_t seed);
    void StopRecording();

    // Engine side: phase 1 of frame `frame`.
    void BeginFrame(int64_t frame);

private:
    void Apply(const InputEvent& e);
    static Vec2 ReferenceToScreen(Vec2 p);
    static Vec2 ScreenToReference(Vec2 p);
    void Record(int64_t frame, const InputEvent& e);

    static inline Input* current_ = nullptr;
    std::deque<InputEvent> queue_;
    std::multimap<int64_t, InputEvent> script_;
    std::unique_ptr<std::ofstream> recording_;
    bool down_ = false, held_ = false, up_ = false, back_ = false;
    bool mouseHeld_ = false;
    int64_t fingerId_ = -1;
    Vec2 position_{};
};

}  // namespace gt
