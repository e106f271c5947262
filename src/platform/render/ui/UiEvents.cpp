/*
 * Turns the frame's pointer state into press, drag and release callbacks on UI handlers. Process
 * drops handlers that went inactive, then begins, moves or ends the one press kept in a shared
 * PressState. Raycast finds the graphic under a point, and a walk up its parents finds the
 * handler. The press and drag handlers are tracked apart, since a drag may belong to an ancestor
 * of what was pressed. Callbacks can change the scene, so handlers are checked again between
 * calls.
 */
#include "platform/render/ui/UiEvents.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/PointerHandler.h"
#include "platform/render/ui/UIGraphic.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
struct PressState {
    int64_t lastFrame = -1;
    bool held = false;
    bool onUi = false;
    bool dragging = false;
    Vec2 pressPosition{};
    Vec2 lastPosition{};
    // The object the press landed on. A drag looks for its handler from here, not from wherever
    // the pointer has moved to since.
    Ref<SceneObject> hit;
    Ref<PointerHandler> press;
    Ref<PointerHandler> drag;
    DrawList hitList;
};

PressState& State() {
    static PressState s;
    return s;
}

// Leaves out interactable: a handler that turns non-interactable in mid-press keeps its press,
// while FindHandler would not pick it for a new one.
bool Live(const PointerHandler* h) {
    return h && h->IsActiveAndEnabled();
}

// The nearest live, interactable handler at or above `obj`; with `dragging`, the
// nearest one that wants drags.
PointerHandler* FindHandler(SceneObject* obj, bool dragging) {
    for (SceneObject* o = obj; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (!h || h->IsRemoved() || !h->IsActiveAndEnabled() || !h->interactable) continue;
            if (!dragging || h->WantsDrag()) return h;
        }
    }
    return nullptr;
}

PointerHandler* HandlerUnder(Vec2 screen) {
    UIGraphic* g = UiEvents::Raycast(screen);
    return g ? FindHandler(&g->Owner(), false) : nullptr;
}

void Release(PointerHandler* h) {
    if (!h) return;
    h->OnPointerCancel();
}

void BeginPress(PressState& st, Vec2 pos) {
    st.held = true;
    st.dragging = false;
    st.pressPosition = st.lastPosition = pos;
    st.press = nullptr;
    st.drag = nullptr;
    UIGraphic* g = UiEvents::Raycast(pos);
    st.onUi = g != nullptr;
    st.hit = g ? &g->Owner() : nullptr;
    if (!g) return;
    const PointerEvent e{pos, pos, {}};
    // Every interactable handler from the target up to the root hears of the press, not just the
    // one that will take it. This comes before the search below, so that search sees whatever
    // these callbacks changed.
    for (SceneObject* o = &g->Owner(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && !h->IsRemoved() && h->IsActiveAndEnabled() && h->interactable)
                h->OnPressInside(e);
        }
    }
    PointerHandler* h = FindHandler(&g->Owner(), false);
    if (!h) return;
    // Stored before the callbacks, so PressedHandler() already names it inside OnPointerDown.
    st.press = h;
    h->SetPressState(true, true);
    h->OnPointerDown(e);
    // OnPointerDown may have switched the handler off, so it is checked again before the drag
    // starts.
    if (Live(h) && h->WantsDrag() && h->DragsAtOnce()) {
        st.drag = h;
        st.dragging = true;
        h->OnBeginDrag(e);
    }
}

void MovePress(PressState& st, Vec2 pos) {
    if (pos == st.lastPosition) return;
    const PointerEvent e{pos, st.pressPosition, pos - st.lastPosition};
    st.lastPosition = pos;
    if (st.dragging) {
        // The distance is turned into reference pixels first: at a canvas scale of 2, 16 screen
        // pixels are exactly 8 and do not yet start a drag, while 17 do.
        if (PointerHandler* d = st.drag.Get(); Live(d)) d->OnDrag(e);
    } else if (st.onUi &&
               Vec2::Distance(pos, st.pressPosition) / Canvas::Scale() > UiEvents::kDragThreshold) {
        if (PointerHandler* d = FindHandler(st.hit.Get(), true)) {
            PointerHandler* p = st.press.Get();
            // A different handler takes the drag, so the pressed one is cancelled and will get no
            // OnPointerUp. If both are the same handler, it keeps the press and gets the drag and
            // the release as well.
            if (p && p != d) {
                p->SetPressState(false, false);
                st.press = nullptr;
                Release(p);
            }
            st.drag = d;
            st.dragging = true;
            d->OnBeginDrag(e);
            // The movement that crossed the threshold is delivered too, or the drag would lose its
            // first step.
            if (Live(d)) d->OnDrag(e);
        }
    }
    // Leaving the handler clears only the second flag; the press stays with it, and coming back
    // sets the flag again.
    if (PointerHandler* p = st.press.Get()) p->SetPressState(true, HandlerUnder(pos) == p);
}

void EndPress(PressState& st, Vec2 pos) {
    const PointerEvent e{pos, st.pressPosition, pos - st.lastPosition};
    st.held = false;
    if (PointerHandler* d = st.drag.Get(); st.dragging && Live(d)) d->OnEndDrag(e);
    if (PointerHandler* p = st.press.Get()) {
        p->SetPressState(false, false);
        // The second argument tells whether the release happened over the handler that was
        // pressed.
        if (Live(p)) p->OnPointerUp(e, HandlerUnder(pos) == p);
    }
    st.press = nullptr;
    st.drag = nullptr;
    st.dragging = false;
}

// A handler that went inactive mid-press loses it.
void DropDeadHandlers(PressState& st) {
    if (PointerHandler* p = st.press.Get(); p && !Live(p)) {
        p->SetPressState(false, false);
        // Cleared before the cancel, so the callback no longer finds itself as the pressed
        // handler.
        st.press = nullptr;
        Release(p);
    }
    if (PointerHandler* d = st.drag.Get(); d && !Live(d)) {
        st.drag = nullptr;
        st.dragging = false;
        Release(d);
    }
}
}  // namespace

void UiEvents::Process() {
    PressState& st = State();
    const int64_t frame = Time::FrameCount();
    if (frame == st.lastFrame) return;
    if (frame < st.lastFrame) Reset();  // a new engine has started counting again
    st.lastFrame = frame;
    // onUi outlives the release until the next frame, so PressStartedOnUi() still answers for a
    // press let go in this one.
    if (!st.held) st.onUi = false;
    DropDeadHandlers(st);

    const Vec2 pos = Input::PointerPosition();
    if (Input::PointerDown()) {
        if (st.held) EndPress(st, st.lastPosition);  // a release we never heard of
        BeginPress(st, pos);
    } else if (st.held && Input::PointerHeld()) {
        MovePress(st, pos);
    } else if (st.held && Input::PointerUp()) {
        // The last stretch of movement goes out as a drag before the release, which leaves
        // EndPress a delta of zero.
        MovePress(st, pos);
        EndPress(st, pos);
    } else if (st.held) {
        // The pointer is neither held nor reported as released, so the press ends where it was
        // last seen.
        EndPress(st, st.lastPosition);
    }
}

UIGraphic* UiEvents::Raycast(Vec2 screen) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    DrawList& list = State().hitList;
    list.Build(*scene, DrawList::Mode::HitTest);
    const auto& items = list.Items();
    // Runs from the front-most item back and stops before the world items, which come first in the
    // list: with 5 items and a world count of 2 it visits 4, 3 and 2.
    for (size_t i = items.size(); i-- > list.WorldCount();) {
        const DrawItem& item = items[i];
        const auto* g = static_cast<const UIGraphic*>(item.graphic);
        if (!g->raycastTarget) continue;
        // A negative clip index means the item is not clipped. A point outside the clip falls
        // through to the items behind.
        if (item.clip >= 0 && !list.Clips()[static_cast<size_t>(item.clip)].Contains(screen))
            continue;
        const Vec2 local = item.ctx.toScreen.ApplyInverse(Vec3(screen)).xy();
        if (g->HitTest(local, item.ctx.rect)) return const_cast<UIGraphic*>(g);
    }
    return nullptr;
}

bool UiEvents::IsPointerOverUi() {
    return Raycast(Input::PointerPosition()) != nullptr;
}

bool UiEvents::PressStartedOnUi() {
    return State().onUi;
}

PointerHandler* UiEvents::PressedHandler() {
    return State().press.Get();
}

void UiEvents::Reset() {
    PressState& st = State();
    // Drops the press without sending any cancel or release callback to its handlers.
    st.held = st.onUi = st.dragging = false;
    st.press = nullptr;
    st.drag = nullptr;
    st.hit = nullptr;
    st.lastFrame = -1;
}

}  // namespace gt
