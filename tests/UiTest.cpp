// UI: layout on the canvas, and the pointer routed to buttons, sliders and scroll views.
#include "EngineFixture.h"
#include "platform/device/Screen.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/ScrollView.h"
#include "platform/render/ui/Slider.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/render/ui/UiEvents.h"

namespace gt::test {
namespace {

// The headless view is the 480 × 800 reference, so screen points are reference pixels.
class UiTest : public EngineTest {
protected:
    // Runs before each test and leaves a single root canvas; the widgets of every test here hang
    // somewhere beneath it, so its lower-left corner is the origin of the screen points used.
    void SetUp() override {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An image of `size` centred at `centre`, measured from the parent's lower-left corner.
    SceneObject* Widget(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
        SceneObject* obj = scene.CreateObject(name, parent);
        auto* rt = obj->AddComponent<RectTransform>();
        rt->size = size;
        // Anchoring at the parent's lower-left corner lets nested positions be added up by hand: a
        // child at {100, 20} in a 200 × 40 parent sits at its centre.
        rt->anchor = {0, 0};
        obj->SetLocalPosition(centre);
        // The image is what the pointer can hit. Covers built with this helper therefore block
        // presses unless a test clears raycastTarget or deactivates them.
        obj->AddComponent<UIImage>();
        return obj;
    }
    Button* AddButton(const std::string& name, SceneObject* parent, Vec2 centre,
                      Vec2 size = {100, 60}) {
        auto* b = Widget(name, parent, centre, size)->AddComponent<Button>();
        // The name is captured by value because the parameter is only a reference, often to a
        // temporary that is gone by the time the button is clicked.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Each helper queues one event and runs a frame, so the event is handled before the next
    // check. A tap therefore presses and releases in separate frames.
    void Down(Vec2 p) { input.PushDown(p), Step(); }
    void Move(Vec2 p) { input.PushMove(p), Step(); }
    void Up(Vec2 p) { input.PushUp(p), Step(); }
    void Tap(Vec2 p) { Down(p), Up(p); }
    // A drag in even steps, one frame each.
    void Drag(Vec2 from, Vec2 to, int steps) {
        // Starts at 1 because the caller's Down has already put the pointer at `from`; the last
        // step lands exactly on `to`. From y 450 to 550 in five steps gives 470, 490, 510, 530,
        // 550. The cast keeps i / steps from being an integer division, which would stay 0 until
        // the last step. The caller also has to release.
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    }

    SceneObject* canvas = nullptr;
    // Names of the clicked buttons in click order. Tests that loop over cases clear it first, or
    // one case's clicks would count for the next.
    std::vector<std::string> clicks;
};

TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverTheButtonItWasPressedOn) {
    AddButton("A", canvas, {100, 100});  // 50..150 × 70..130
    AddButton("B", canvas, {300, 100});
    const Vec2 onA{100, 100}, onB{300, 100}, nowhere{240, 600};
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // pressed at the first point, released at the last
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"tap", {onA, onA}, {"A"}},
        {"released elsewhere", {onA, nowhere}, {}},
        {"dragged off and back", {onA, nowhere, {110, 90}}, {"A"}},
        {"pressed elsewhere", {nowhere, onA}, {}},
        {"released over another button", {onA, onB}, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Down(c.path.front());
        // Only the points between press and release are moves. A two-point path has none, so the
        // release itself brings the new position; "dragged off and back" has one.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) Move(c.path[i]);
        Up(c.path.back());
        // One more frame, so that a click arriving late would also be seen by the cases that
        // expect none.
        Step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(UiTest, HeldButtonLooksPressedOnlyWhileThePointerIsOverIt) {
    Button* a = AddButton("A", canvas, {100, 100});
    Down({100, 100});
    EXPECT_TRUE(a->IsPressedInside());
    EXPECT_LT(a->PressScale(), 1);
    // The button is still held here, but the pointer has left it, so the pressed look must go
    // completely: the scale is back at exactly 1.
    Move({400, 600});
    EXPECT_FALSE(a->IsPressedInside());
    EXPECT_EQ(a->PressScale(), 1);
    Up({400, 600});
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(UiTest, TheFrontMostTargetTakesThePress) {
    const Vec2 full{480, 800}, middle{240, 400};
    struct Case {
        const char* name;
        // Arranges one case around a fresh button. Whatever it adds must go under root, because
        // destroying root is the only clean-up between cases.
        std::function<void(SceneObject& root, Button&)> setUp;
        bool clicked;
    };
    const Case cases[] = {
        {"nothing in front", [](SceneObject&, Button&) {}, true},
        {"a later sibling covers it",
         [&](SceneObject& root, Button&) { Widget("Blocker", &root, middle, full); }, false},
        {"the cover is not a raycast target",
         [&](SceneObject& root, Button&) {
             Widget("Glass", &root, middle, full)->GetComponent<UIImage>()->raycastTarget = false;
         },
         true},
        {"the cover is inactive",
         [&](SceneObject& root, Button&) {
             Widget("Hidden", &root, middle, full)->SetActive(false);
         },
         true},
        {"an earlier sibling lies behind it",
         [&](SceneObject& root, Button& b) {
             Widget("Backdrop", &root, middle, full);
             // The backdrop was created after the button and would cover it; moving the button to
             // the end of its siblings puts it in front again.
             b.Owner().SetAsLastSibling();
         },
         true},
        {"a canvas in front covers it",
         [&](SceneObject& root, Button&) {
             SceneObject* popup = scene.CreateObject("Popup", &root);
             popup->AddComponent<Canvas>()->sortOrder = 10;
             Widget("Dim", popup, middle, full);
         },
         false},
        {"a canvas behind does not",
         [&](SceneObject& root, Button&) {
             SceneObject* back = scene.CreateObject("Back", &root);
             // This canvas also comes after the button among the siblings, so only its negative
             // sortOrder keeps the full-screen wall behind.
             back->AddComponent<Canvas>()->sortOrder = -10;
             Widget("Wall", back, middle, full);
         },
         true},
        {"its own label lies on it",
         [&](SceneObject&, Button& b) {
             scene.CreateObject("Label", &b.Owner())->AddComponent<UIText>()->text = "Play";
         },
         true},
        {"it is not interactable", [](SceneObject&, Button& b) { b.interactable = false; }, false},
    };
    for (const Case& c : cases) {
        clicks.clear();
        SceneObject* root = scene.CreateObject("Root", canvas);
        Button* b = AddButton("Play", root, middle);
        c.setUp(*root, *b);
        Down(middle);
        // Holds for every case, even where nothing is clicked: a press on a cover or on a disabled
        // button still belongs to the UI and not to the world behind it.
        EXPECT_TRUE(UiEvents::PressStartedOnUi()) << c.name;
        Up(middle);
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.name;
        // Removes the button and its covers together, then runs a frame, so the next case and the
        // final press on an empty screen meet no leftovers.
        scene.Destroy(root);
        Step();
    }
    Down(middle);  // nothing there now: the press belongs to the world
    EXPECT_FALSE(UiEvents::PressStartedOnUi());
    Up(middle);
}

TEST_F(UiTest, SliderFollowsTheDragAndReportsWholeValues) {
    SceneObject* obj = Widget("Volume", canvas, {240, 400}, {200, 40});  // x 140..340
    auto* slider = obj->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    SceneObject* fillObj = Widget("Fill", obj, {100, 20}, {200, 40});
    slider->fill = fillObj->GetComponent<UIImage>();
    // The fill lies over the whole track, so it must let the press through to the slider's own
    // image.
    fillObj->GetComponent<UIImage>()->raycastTarget = false;
    SceneObject* handleObj = Widget("Handle", obj, {0, 20}, {20, 40});
    slider->handle = handleObj->GetComponent<RectTransform>();
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    Down({190, 400});  // a quarter: 2.5 rounds to 3 (half away from zero)
    EXPECT_EQ(slider->Value(), 3);
    Drag({190, 400}, {400, 420}, 3);  // past the right end
    Up({400, 420});
    EXPECT_EQ(slider->Value(), 10);
    // Fill and handle both show the value as a share of the range: 10 in 0..10 is 1, the right end
    // of the track.
    EXPECT_EQ(slider->fill->fillAmount, 1);
    EXPECT_EQ(slider->handle->anchor.x, 1);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), 3);
    EXPECT_EQ(reported.back(), 10);
    // The drag's points x 260, 330 and 400 stand for 6, 9.5 and 13 before rounding and the cap at
    // 10, and the release repeats the last one. Listeners must hear of changes only, not of every
    // event.
    for (size_t i = 1; i < reported.size(); ++i)
        EXPECT_NE(reported[i], reported[i - 1]) << "repeated value";

    slider->interactable = false;
    // This point would give a value near the low end if the slider still took input.
    Down({150, 400});
    Up({150, 400});
    EXPECT_EQ(slider->Value(), 10);
}

// The list can travel 600 - 200 = 400 pixels. The normalized y is 1 at its top and 0 at its
// bottom, so an offset of 100 reads as 1 - 100 / 400 = 0.75.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first: it creates the canvas that the view is attached to.
        UiTest::SetUp();
        // A 200 × 200 window (x 140..340, y 300..500) over a 200 × 600 list whose top
        // starts at the window's top.
        view = Widget("View", canvas, {240, 400}, {200, 200});
        scroll = view->AddComponent<ScrollView>();
        SceneObject* list = scene.CreateObject("List", view);
        content = list->AddComponent<RectTransform>();
        content->size = {200, 600};
        // With anchor and pivot both at the top edge, the anchored y is 0 when the list is at its
        // top and grows as the list moves up.
        content->anchor = {0.5f, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vec2 p) { reports.push_back(p); });
        // The list's bottom starts at y 500 - 600 = -100, so a button at 550 in the list is at 450
        // on screen.
        AddButton("Top", list, {100, 550});    // on screen at y 450
        AddButton("Below", list, {100, 350});  // at y 250: below the window, hidden
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    SceneObject* view = nullptr;
    std::vector<Vec2> reports;
};

TEST_F(ScrollTest, DragMovesTheContentReportsItAndCancelsTheButtonUnderIt) {
    EXPECT_EQ(scroll->NormalizedPosition(), (Vec2{0, 1}));
    Down({240, 450});                 // on the Top button
    Drag({240, 450}, {240, 550}, 5);  // up by 100, past the threshold at the first step
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 0.01) << "the list follows the finger";
    Up({240, 550});
    Step();
    EXPECT_TRUE(clicks.empty()) << "the drag took the press away from the button";
    ASSERT_FALSE(reports.empty());
    EXPECT_LT(reports.back().y, 1);
    // The list may still glide after the release, so the last report is compared with the current
    // position and not with a fixed number.
    EXPECT_NEAR(reports.back().y, scroll->NormalizedPosition().y, 1e-5);

    // Back at the top, a wobble below the threshold is still a tap.
    scroll->SetNormalizedPosition({0, 1});
    Step();
    Down({240, 450});
    // About 4.2 pixels from the press, too little to become a drag: the button keeps the press and
    // the list stays put.
    Move({243, 453});
    Up({243, 453});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Top"}));
    EXPECT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(ScrollTest, OverscrollStretchesLessAndSpringsBack) {
    Down({240, 400});
    Drag({240, 400}, {240, 300}, 5);  // pulls the top of the list down past the window's top
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -60) << "a rubber band shows much less than the drag";
    Up({240, 300});
    Step(60);
    // The spring pulls the list back without any input, and the last report has to be the resting
    // position too.
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01);
    EXPECT_EQ(reports.back(), (Vec2{0, 1}));
}

TEST_F(ScrollTest, FlickGlidesOnAndStopsAtTheEnd) {
    Down({240, 320});
    Drag({240, 320}, {240, 480}, 4);  // 40 px a frame
    Up({240, 480});
    const float released = content->AnchoredPosition().y;
    Step(10);
    EXPECT_GT(content->AnchoredPosition().y, released + 20) << "inertia carries the list on";
    // Long enough for the glide to end. The velocity must then be exactly zero, not merely small,
    // and the offset within the 400 pixels of travel.
    Step(600);
    EXPECT_LE(content->AnchoredPosition().y, 400.01f);  // never past the bottom once settled
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollTest, WhatIsScrolledOutOfTheWindowCannotBePressed) {
    Tap({240, 250});  // right on the hidden Below button
    EXPECT_TRUE(clicks.empty());
    scroll->SetNormalizedPosition({0, 0.75f});  // up by 100: Below shows at y 350
    Step();
    Tap({240, 350});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(UiTest, RectanglesFollowAnchorPivotAndTheWindowScale) {
    struct Case {
        const char* name;
        Vec2 anchor, pivot, position, size;
        Rect screen;  // at the reference size
    };
    // For the top-right case the anchor is at (480, 800) and the offset moves it to (470, 790).
    // The pivot is the box's own top-right corner, so its lower-left is (470 - 100, 790 - 50) =
    // (370, 740).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {190, 375, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {370, 740, 100, 50}},
        {"bottom-left, pivot at its centre",
         {0, 0},
         {0.5f, 0.5f},
         {50, 25},
         {100, 50},
         {0, 0, 100, 50}},
        {"top edge, hanging down", {0.5f, 1}, {0.5f, 1}, {0, 0}, {480, 80}, {0, 720, 480, 80}},
    };
    for (const Case& c : cases) {
        SceneObject* obj = scene.CreateObject(c.name, canvas);
        auto* rt = obj->AddComponent<RectTransform>();
        rt->anchor = c.anchor;
        rt->pivot = c.pivot;
        rt->size = c.size;
        rt->SetAnchoredPosition(c.position);
        EXPECT_EQ(rt->ScreenRect(), c.screen) << c.name;
        Screen::SetWindowSize(960, 1600);  // the canvas doubles with the window
        const Rect s = c.screen;
        EXPECT_EQ(rt->ScreenRect(), (Rect{2 * s.x, 2 * s.y, 2 * s.w, 2 * s.h})) << c.name;
        // Back to the reference size, since the next case and the checks after the loop count in
        // reference pixels.
        Screen::SetWindowSize(480, 800);
    }
    // Children without a RectTransform, and fillParent ones, cover their parent.
    SceneObject* panel = Widget("Panel", canvas, {240, 400}, {200, 100});
    SceneObject* group = scene.CreateObject("Group", panel);
    SceneObject* fill = scene.CreateObject("Fill", group);
    auto* rt = fill->AddComponent<RectTransform>();
    rt->fillParent = true;
    EXPECT_EQ(rt->ScreenRect(), (Rect{140, 350, 200, 100}));
    EXPECT_TRUE(rt->ContainsScreenPoint({141, 351}));
    // The panel covered x 140..340 and y 350..450; turned, it covers x 190..290 and y 300..500.
    // Each of the two points below would give the opposite answer if the parent's rotation were
    // ignored.
    panel->SetLocalRotation(90);  // turned about its centre: now 100 wide, 200 tall
    EXPECT_FALSE(rt->ContainsScreenPoint({145, 400}));
    EXPECT_TRUE(rt->ContainsScreenPoint({240, 495}));
}

}  // namespace
}  // namespace gt::test
