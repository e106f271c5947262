// Text that fits: the fit rule of the engine's text, and every panel of the game shown
// with the longest texts it can hold (level 720, seven-digit scores, the longest offers,
// classic stage 99) at the reference and at a tall phone's shape, headless. No line may
// leave its label's box or take more lines than the label allows, and the play header's
// texts keep clear of each other, of the round window or the boss's frame, and of the wave.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "cascade/StarMove.h"
#include "monetization/WatchAdBooster.h"
#include "platform/device/Screen.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/ui/UIText.h"

namespace gt::test {
namespace {

// --- the rule ----------------------------------------------------------------------------

struct FitCase {
    const char* text;
    float size, minSize;
    Vec2 box;
    int maxLines;
    float expectSize;  // 0: smaller than size, at least minSize
    int expectLines;
};

bool Inside(const Rect& ink, const Rect& box, float slack = 0.5f) {
    return ink.x >= box.x - slack && ink.y >= box.y - slack &&
           ink.x + ink.w <= box.x + box.w + slack && ink.y + ink.h <= box.y + box.h + slack;
}

// Measuring opens the font's faces; they are closed again after each case.
class TextFitRuleTest : public ::testing::Test {
protected:
    void TearDown() override { Font::Clear(); }
};

TEST_F(TextFitRuleTest, ShrinksWrapsBalancedAndStopsAtTheMinimum) {
    const FitCase cases[] = {
        // Fits as asked: nothing changes.
        {"SCORE", 16, 10, {140, 22}, 1, 16, 1},
        // One line allowed: shrinks until the line fits the width.
        {"Level 700 complete!", 34, 20, {380, 50}, 1, 0, 1},
        // Two lines at full size, broken so that "now." is not left alone.
        {"No video available right now.", 22, 13, {340, 70}, 2, 22, 2},
        // The box's height holds one line of the asked size: two lines need a smaller one.
        {"Tap a jewel to use your booster!", 30, 12, {260, 60}, 2, 0, 2},
        // Too long even at the minimum: drawn at the minimum.
        {"99999999999999999999", 30, 24, {100, 40}, 1, 24, 1},
    };
    for (const FitCase& c : cases) {
        TextStyle style;
        style.size = c.size;
        style.minSize = c.minSize;
        style.bold = true;
        style.wrap = true;
        style.maxLines = c.maxLines;
        TextLayout layout;
        const Rect box{0, 0, c.box.x, c.box.y};
        const Rect ink = layout.InkBounds(c.text, style, box, 1);
        const float size = layout.FittedSize();
        if (c.expectSize > 0) {
            EXPECT_NEAR(size, c.expectSize, 0.01f) << c.text;
        } else {
            EXPECT_LT(size, c.size) << c.text;
            EXPECT_GE(size, c.minSize) << c.text;
            // The largest size that fits: one more pixel would not.
            TextStyle bigger = style;
            bigger.size = size + 1;
            bigger.minSize = size + 1;
            TextLayout check;
            const Rect over = check.InkBounds(c.text, bigger, box, 1);
            EXPECT_TRUE(!Inside(over, box, 0) || check.LineCount() > c.maxLines)
                << c.text << " would fit at " << size + 1;
        }
        EXPECT_EQ(layout.LineCount(), c.expectLines) << c.text;
        if (c.expectSize != c.minSize) {
            EXPECT_TRUE(Inside(ink, box)) << c.text;
        }
    }
}

TEST_F(TextFitRuleTest, WrappedLinesAreBalanced) {
    TextStyle style;
    style.size = 22;
    style.bold = true;
    style.wrap = true;
    TextLayout layout;
    const std::string text = "No video available right now.";
    const Vec2 size = layout.Measure(text, style, 340, 1);
    ASSERT_EQ(layout.LineCount(), 2);
    // Balanced lines are each about half the text: far narrower than the box, which a
    // greedy wrap would fill up to "right".
    EXPECT_LT(size.x, 0.7f * 340) << "the first line holds nearly everything";
    // Unwrapped, the text is one line however long.
    style.wrap = false;
    layout.Measure(text, style, 340, 1);
    EXPECT_EQ(layout.LineCount(), 1);
}

// --- the game's panels ---------------------------------------------------------------------

class TextFitTest : public PhoneShapeTest {
protected:
    static void Walk(SceneObject* o, const std::function<void(SceneObject*)>& f) {
        f(o);
        for (SceneObject* c : o->Children()) Walk(c, f);
    }
    void EachText(const std::function<void(UIText*)>& f) {
        for (SceneObject* root : std::vector<SceneObject*>(scene.Roots())) {
            Walk(root, [&](SceneObject* o) {
                if (auto* t = o->GetComponent<UIText>()) f(t);
            });
        }
    }
    // Every number shown becomes the longest the game can show.
    void Longest() {
        EachText([](UIText* t) {
            if (t->Owner().Name() == "Level") return;  // the map's level badge: see its test
            if (!t->text.empty() && std::all_of(t->text.begin(), t->text.end(),
                                                [](char ch) { return std::isdigit(ch); }))
                t->text = "9999999";
        });
        if (Timer::timer && Timer::timer->timerText) Timer::timer->timerText->text = "10:00";
        if (Timer::timer && Timer::timer->watchAdTimeText)
            Timer::timer->watchAdTimeText->text = "10:00";
    }
    // Every label shown lies inside its box in no more lines than it may take.
    int CheckShown(const std::string& what) {
        int checked = 0;
        EachText([&](UIText* t) {
            if (!t->Owner().ActiveInHierarchy() || t->text.empty()) return;
            const Rect box = t->GetRectTransform()->LocalRect();
            const Rect ink = t->InkBounds();
            ++checked;
            EXPECT_TRUE(Inside(ink, box))
                << what << ": \"" << t->text << "\" (" << t->Owner().Name() << ") ink " << ink.x
                << "," << ink.y << " " << ink.w << "x" << ink.h << " box " << box.w << "x" << box.h;
            if (t->maxLines > 0) {
                EXPECT_LE(t->LineCount(), t->maxLines) << what << ": \"" << t->text << "\"";
            }
        });
        return checked;
    }
    void ShowAndCheck(SceneObject* panel, const std::string& what) {
        ASSERT_NE(panel, nullptr) << what;
        panel->SetActive(true);
        for (SceneObject* c : panel->Children()) c->SetActive(true);
        Step(45);  // the pop-in tweens settle
        Longest();
        EXPECT_GT(CheckShown(what), 0) << what;
        panel->SetActive(false);
    }

    // The header's texts: clear of one another, of what the header's middle shows and of
    // the wave under the slots.
    void CheckHeader(const std::string& what, bool boss) {
        const Rect header = FindObject("TopPanel")->GetComponent<RectTransform>()->ScreenRect();
        const float k = header.w / 480;                                // screen px per header px
        auto toScreen = [&](float x0, float y0, float x1, float y1) {  // header px, y down
            return Rect{header.x + x0 * k, header.y + header.h - y1 * k, (x1 - x0) * k,
                        (y1 - y0) * k};
        };
        const Rect middle = boss ? toScreen(165, 37, 315, 170) : toScreen(178, 22, 302, 146);
        const float waveTop = header.y + header.h - 132 * k;
        std::vector<std::pair<std::string, Rect>> inks;
        for (const char* name : {"LevelText", "StageText", "BestLabel", "Best", "ScoreLabel",
                                 "Score", "TargetText", "Clock"}) {
            SceneObject* o = FindObject(name);
            if (!o) continue;
            const UIText* t = o->GetComponent<UIText>();
            Transform2D m;
            Rect r;
            ASSERT_TRUE(RectTransform::Resolve(*o, &m, &r)) << name;
            inks.emplace_back(name, m.Bounds(t->InkBounds()));
        }
        ASSERT_GE(inks.size(), 6u) << what;
        auto overlap = [](const Rect& a, const Rect& b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        for (size_t i = 0; i < inks.size(); ++i) {
            const auto& [name, r] = inks[i];
            EXPECT_FALSE(overlap(r, middle))
                << what << ": " << name << " runs into the window " << r.x << "," << r.y << " "
                << r.w << "x" << r.h << " window " << middle.x << "," << middle.y;
            EXPECT_GE(r.y, waveTop) << what << ": " << name << " hangs over the wave";
            for (size_t j = i + 1; j < inks.size(); ++j)
                EXPECT_FALSE(overlap(r, inks[j].second))
                    << what << ": " << name << " touches " << inks[j].first;
        }
        // The clock stands on its plate.
        const Rect plate = FindObject("Timebar")->GetComponent<RectTransform>()->ScreenRect();
        const auto clock = std::find_if(inks.begin(), inks.end(),
                                        [](const auto& e) { return e.first == "Clock"; });
        ASSERT_NE(clock, inks.end());
        EXPECT_TRUE(Inside(clock->second, plate)) << what << ": the clock leaves its plate";
    }

    void PlayClassic(int stage) {
        PLayerInfo::MODE = PLayerInfo::CLASSIC;
        PLayerInfo::MapPlayer = PLayerInfo::ClassicRecord(stage);
        Time::SetTimeScale(1);
        SceneManager::LoadScene("PlayScene");
        Step(100);
    }

    void CheckPlayScreen(const std::string& what, bool boss) {
        Timer& timer = *Timer::timer;
        Step(30);
        Longest();
        EXPECT_GT(CheckShown(what + " header"), 5);
        CheckHeader(what, boss);
        // Both offers of the watch-video panel, each with all its views.
        for (int offer : {0, 1}) {
            SetActive(timer.watchAdUI, true);
            timer.watchAdUI->GetComponent<WatchAdBooster>()->SetBoosterRewardType(offer);
            SceneObject* panel = timer.watchAdUI->FindChild("PanelFit/Panel");
            ShowAndCheck(panel, what + " offer " + std::to_string(offer));
            // The heading keeps clear of the close control.
            panel->SetActive(true);
            SceneObject* heading = panel->FindChild("MainText");
            Transform2D m;
            Rect r;
            ASSERT_TRUE(RectTransform::Resolve(*heading, &m, &r));
            const Rect ink = m.Bounds(heading->GetComponent<UIText>()->InkBounds());
            const Rect close =
                panel->FindChild("Close")->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(ink.x + ink.w <= close.x || ink.y >= close.y + close.h)
                << what << ": \"" << heading->GetComponent<UIText>()->text
                << "\" runs into the close control";
            SetActive(timer.watchAdUI, false);
        }
        GameController& game = Game();
        for (const auto& [name, panel] : std::vector<std::pair<std::string, SceneObject*>>{
                 {"pause", timer.PauseUI.Get()},
                 {"no moves", timer.Nomove.Get()},
                 {"first level", game.FirstLevelPopup.Get()},
                 {"boss level", EffectSpawner::effect->BossLevelPopup.Get()},
                 {"load error", game.LoadErrorPanel.Get()},
                 {"booster", game.boosterInstruction.Get()},
                 {"star", Spawner().StarEffect->GetComponent<StarMove>()->Instruction.Get()},
                 {"win banner", timer.WinAnimationUI.Get()},
                 {"win", timer.WinUI.Get()},
                 {"lose banner", timer.LoseAnimationUI.Get()},
                 {"lose stars", timer.StarsUILose.Get()},
                 {"lose", timer.LoseUI.Get()}}) {
            ShowAndCheck(panel, what + " " + name);
        }
        if (SceneObject* notice = FindObject("StageNotice"))
            ShowAndCheck(notice->FindChild("StageFit"), what + " stage notice");
    }
};

TEST_F(TextFitTest, EveryPlayPanelHoldsTheLongestTexts) {
    struct Shape {
        int w, h;
    };
    for (const Shape s : {Shape{480, 800}, Shape{1080, 2160}}) {
        const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
        UseScreen(s.w, s.h);
        Play(700);
        EXPECT_EQ(
            Timer::timer->WinUI->FindChild("PanelFit/Panel/Title")->GetComponent<UIText>()->text,
            "Level 700 complete!");
        CheckPlayScreen("level 700 " + at, false);
        Play(720);
        ASSERT_TRUE(Game().isBossLevel);
        CheckPlayScreen("level 720 " + at, true);
        PlayClassic(99);
        EXPECT_EQ(FindObject("TargetText")->GetComponent<UIText>()->text, "TARGET 495000");
        CheckPlayScreen("classic 99 " + at, false);
    }
}

TEST_F(TextFitTest, TheMapAndHomePanelsHoldTheLongestTexts) {
    for (const int w : {480, 1080}) {
        const std::string at = std::to_string(w);
        UseScreen(w, w == 480 ? 800 : 2160);
        OpenMap();
        Cam().PopUp->SetActive(true);
        Cam().PopUp->SetLocalScale({1, 1, 1});
        ShowAndCheck(Cam().PopUp.Get(), "level pop-up " + at);
        // The badge holds the level's number, at most three digits.
        UIText* badge = Cam().PopUp->Child(CameraMovement::kLevel)->GetComponent<UIText>();
        badge->text = "720";
        EXPECT_LE(badge->FittedSize(), 46.f);
        EXPECT_TRUE(Inside(badge->InkBounds(), badge->GetRectTransform()->LocalRect()));
        ShowAndCheck(Cam().RateUsMenu.Get(), "rate prompt " + at);
        SetActive(Cam().watchAdPanel, true);
        Cam().watchAdBooster->SetBoosterRewardType(1);
        ShowAndCheck(&Cam().watchAdView->Owner(), "reward pop-up " + at);
        Open("HomeScene", 60);
        EXPECT_GT(CheckShown("home " + at), 3);
        ShowAndCheck(FindObject("Canvas")->FindChild("PopupAlert"), "quit " + at);
    }
}

}  // namespace
}  // namespace gt::test
