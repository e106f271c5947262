/*
 * Turns SDL events, scripts and pushed events into one pointer state and a back flag that hold
 * still for a frame. Live events go straight into queue_, while scripted ones wait in script_
 * until BeginFrame reaches their frame number. BeginFrame clears the one-frame flags, applies the
 * queue in order through Apply and hands each event to Record, so a recording tells in which frame
 * an event was read, not when it arrived. The static queries read the current Input and answer
 * false or a default point when there is none.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace gt {
namespace {
const char* KindName(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Back:
            return "back";
    }
    return "?";
}

// While dragging, the finger may leave the game view; it still drags at the edge.
Vec2 ClampToScreen(Vec2 windowPixel) {
    const Rect v = Screen::Viewport();
    // The clamp stops 1 short of the far edges because WindowToScreen is empty at v.x + v.w
    // itself, and the dereference below needs a value. In a view from x 0 to 480, a finger at 600
    // drags at 479. Screen keeps the view at least 1 pixel in size, so the limits never cross.
    Vec2 p{std::clamp(windowPixel.x, v.x, v.x + v.w - 1),
           std::clamp(windowPixel.y, v.y, v.y + v.h - 1)};
    return *Screen::WindowToScreen(p);
}
}  // namespace

Input::Input() {
    current_ = this;
}

Input::~Input() {
    StopRecording();
    // If a later Input has taken over, it stays current.
    if (current_ == this) current_ = nullptr;
}

bool Input::PointerDown() {
    return current_ && current_->down_;
}
bool Input::PointerHeld() {
    return current_ && current_->held_;
}
bool Input::PointerUp() {
    return current_ && current_->up_;
}
Vec2 Input::PointerPosition() {
    return current_ ? current_->position_ : Vec2{};
}
bool Input::BackPressed() {
    return current_ && current_->back_;
}

void Input::Push(InputEvent e) {
    queue_.push_back(e);
}

void Input::AddScripted(int64_t frame, InputEvent e) {
    // Several events may share a frame; the multimap keeps them in the order they were added.
    script_.emplace(frame, e);
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. Those are
            // dropped here, as the finger cases below handle the touch itself.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (auto p = Screen::WindowToScreen(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)})) {
                // Set only for a press inside the view, so the release of a press that began in
                // the bars is ignored as well.
                mouseHeld_ = true;
                PushDown(*p);
            }
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            if (mouseHeld_) {
                PushMove(ClampToScreen(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            } else if (auto p = Screen::WindowToScreen(
                           {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)})) {
                PushMove(*p);
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (mouseHeld_) {
                mouseHeld_ = false;
                // Clamped rather than dropped, so a drag that ends outside the view still gets its
                // release and the pointer does not stay held.
                PushUp(ClampToScreen(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: x 0.5 in a 480-pixel window
            // is pixel 240.
            const Vec2 w{e.tfinger.x * static_cast<float>(Screen::WindowWidth()),
                         e.tfinger.y * static_cast<float>(Screen::WindowHeight())};
            const auto id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (fingerId_ != -1) return;  // one pointer: later fingers are ignored
                if (auto p = Screen::WindowToScreen(w)) {
                    // A finger that lands in the bars is not taken: its motion and release are
                    // ignored, and the next finger can still become the pointer.
                    fingerId_ = id;
                    PushDown(*p);
                }
            } else if (id == fingerId_) {
                if (e.type == SDL_FINGERUP) {
                    fingerId_ = -1;
                    PushUp(ClampToScreen(w));
                } else {
                    PushMove(ClampToScreen(w));
                }
            }
            return;
        }
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down counts as one press.
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                PushBack();
            return;
        default:
            return;
    }
}

void Input::BeginFrame(int64_t frame) {
    // held_ and position_ are left alone, since they carry over from frame to frame.
    down_ = up_ = back_ = false;
    // Only events for exactly this frame are taken, so BeginFrame has to be called with each frame
    // number that the script uses.
    auto [first, last] = script_.equal_range(frame);
    for (auto it = first; it != last; ++it) queue_.push_back(it->second);
    script_.erase(first, last);

    bool recorded = false;
    while (!queue_.empty()) {
        InputEvent e = queue_.front();
        const bool edge = e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Up;
        // Down, up, down in one queue take three frames, one edge in each. Whatever stands behind
        // a waiting edge waits with it, which keeps the order.
        if (edge && (down_ || up_)) break;  // the second edge of a quick tap waits a frame
        // Converted before both Apply and Record, which therefore deal in screen points only. The
        // rebuilt event has reference back at false.
        if (e.reference) e = {e.kind, ReferenceToScreen(e.position)};
        Apply(e);
        Record(frame, e);
        recorded = true;
        queue_.pop_front();
    }
    // A crash is what a recording is for: what the frame read is on disk before it runs.
    if (recorded && recording_) recording_->flush();
}

Vec2 Input::ReferenceToScreen(Vec2 p) {
    // Each axis scales on its own: in a 360 x 800 view the reference point (240, 400) becomes
    // (180, 400).
    return {p.x * static_cast<float>(Screen::Width()) / Screen::kReferenceWidth,
            p.y * static_cast<float>(Screen::Height()) / Screen::kReferenceHeight};
}

Vec2 Input::ScreenToReference(Vec2 p) {
    return {p.x * Screen::kReferenceWidth / static_cast<float>(Screen::Width()),
            p.y * Screen::kReferenceHeight / static_cast<float>(Screen::Height())};
}

void Input::Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Down:
            if (held_) return;  // a second press without a release changes nothing
            down_ = held_ = true;
            position_ = e.position;
            return;
        case InputEvent::Kind::Up:
            // A release without a press is dropped, so up_ always follows an applied down.
            if (!held_) return;
            held_ = false;
            up_ = true;
            position_ = e.position;
            return;
        case InputEvent::Kind::Move:
            position_ = e.position;
            return;
        case InputEvent::Kind::Back:
            back_ = true;
            return;
    }
}

bool Input::LoadScript(const std::string& path, uint64_t* seedOut) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        Log::Errorf("Cannot read input script %s", path.c_str());
        return false;
    }
    char line[256];
    int lineNo = 0;
    bool ok = true;
    bool reference = false;  // version 2 holds reference points
    while (std::fgets(line, sizeof line, f)) {
        ++lineNo;
        std::istringstream in(line);
        std::string first;
        if (!(in >> first) || first[0] == '#') continue;
        if (first == "gleamtide-input") {
            int version = 1;
            in >> version;
            // Holds for the lines after it; without this header the points are read as screen
            // points.
            reference = version >= 2;
            continue;
        }
        if (first == "seed") {
            uint64_t seed = 0;
            // seedOut may be null; the seed is then read and ignored.
            if (in >> seed && seedOut) *seedOut = seed;
            continue;
        }
        int64_t frame = 0;
        std::string kind;
        float x = 0, y = 0;
        try {
            // stoll throws when the text does not start with a number or the number is out of
            // range; both count as a line that is not understood.
            frame = std::stoll(first);
        } catch (...) {
            ok = false;
        }
        in >> kind;
        InputEvent e{InputEvent::Kind::Move, {}};
        if (kind == "down")
            e.kind = InputEvent::Kind::Down;
        else if (kind == "up")
            e.kind = InputEvent::Kind::Up;
        else if (kind == "move")
            e.kind = InputEvent::Kind::Move;
        else if (kind == "back")
            e.kind = InputEvent::Kind::Back;
        else
            ok = false;
        // A back line ends after its kind, as in "12 back"; the other kinds need both coordinates.
        if (e.kind != InputEvent::Kind::Back && !(in >> x >> y)) ok = false;
        if (!ok) {
            Log::Errorf("Input script %s line %d is not understood: %s", path.c_str(), lineNo,
                        line);
            // Loading stops at the first bad line, but the events of the lines before it stay in
            // script_.
            break;
        }
        e.position = {x, y};
        e.reference = reference;
        AddScripted(frame, e);
    }
    std::fclose(f);
    return ok;
}

bool Input::StartRecording(const std::string& path, uint64_t seed) {
    recording_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*recording_) {
        Log::Errorf("Cannot write the input recording %s", path.c_str());
        recording_.reset();
        return false;
    }
    *recording_ << "gleamtide-input 2\nseed " << seed << "\n";
    // Puts the header and the seed on disk at once, even if no input ever follows.
    recording_->flush();
    return true;
}

void Input::StopRecording() {
    if (recording_) recording_->flush();
    recording_.reset();
}

void Input::Record(int64_t frame, const InputEvent& e) {
    if (!recording_) return;
    char buf[96];
    if (e.kind == InputEvent::Kind::Back) {
        std::snprintf(buf, sizeof buf, "%lld back\n", static_cast<long long>(frame));
    } else {
        // The header promises version 2, so points go out as reference points, undoing the scaling
        // to this screen.
        const Vec2 p = ScreenToReference(e.position);
        // Nine significant digits are enough for a float to read back as the same value.
        std::snprintf(buf, sizeof buf, "%lld %s %.9g %.9g\n", static_cast<long long>(frame),
                      KindName(e.kind), p.x, p.y);
    }
    *recording_ << buf;
}

}  // namespace gt
