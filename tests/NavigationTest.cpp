// The loading bar, the home screen, the run-long players and the switches.
#include "MenuFixture.h"
#include "meta/Home.h"
#include "meta/LoadWaiting.h"
#include "meta/MusicController.h"
#include "meta/SetBackground.h"
#include "meta/SoundController.h"
#include "meta/SoundMusicButtonControll.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"

namespace gt::test {
namespace {

// The helpers read the mixer's play history instead of its present state. That lets a test tell a
// track that kept running from one that was started again, and a click that was made while muted
// from one that was never made.
class NavigationTest : public MenuTest {
protected:
    // Counts how often the clip was started as a loop, by adding one for each record where both
    // tests hold. The same clip played in another way doesn't count.
    static int Loops(const Mixer& mix, const std::string& clip) {
        int n = 0;
        for (const PlayRecord& r : mix.History()) n += r.kind == PlayKind::Loop && r.clip == clip;
        return n;
    }
    // Keeps overwriting the match, so the last click in history order remains. Null means that no
    // click was recorded, so callers check for it before they use the result.
    static const PlayRecord* LastClick(const Mixer& mix) {
        const PlayRecord* last = nullptr;
        for (const PlayRecord& r : mix.History()) {
            if (r.clip == "Click") last = &r;
        }
        return last;
    }
};

// Two steps are done by the first check: with 120 steps, frame 1 expects 2/120 and frame 119
// expects 120/120. Even at the full bar no load is pending yet; the Step that ends this last pass
// asks for it.
TEST_F(NavigationTest, LoadingBarTakes120StepsThenOpensHome) {
    Open("LoadingScene", 1);
    // The bar is part of the loading scene, so this pointer is read for the last time before the
    // Step that changes the scene.
    UIImage* bar = FindObject("Canvas")->GetComponent<LoadWaiting>()->loadbar.Get();
    // The first step comes as the scene starts, the next ones at each frame's end.
    for (int frame = 1; frame < LoadWaiting::kSteps; ++frame) {
        ASSERT_NEAR(bar->fillAmount, (frame + 1) / 120.0f, 1e-4f) << frame;
        ASSERT_FALSE(SceneManager::HasPendingLoad()) << frame;
        Step();
    }
    EXPECT_NEAR(bar->fillAmount, 1.0f, 1e-4f);
    // Asking for a scene only marks the load as pending. The active name changes on the following
    // Step, which is why both states are checked.
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LoadingScene");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "HomeScene");
}

TEST_F(NavigationTest, LaterCopiesOfTheRunObjectsGoAndTheFirstKeepPlaying) {
    Open("HomeScene", 2);
    ButtonActionController* nav = ButtonActionController::Click;
    MusicController* music = MusicController::Music;
    SoundController* sound = SoundController::Sound;
    // Stops the test here when one is missing, since the music object is dereferenced further
    // down.
    ASSERT_TRUE(nav && music && sound);
    ASSERT_EQ(Loops(Mix(), "MusicHome"), 1);
    OpenMap();  // its builder makes a second navigation, music and sound object
    EXPECT_EQ(ButtonActionController::Click, nav);
    EXPECT_EQ(MusicController::Music, music);
    EXPECT_EQ(SoundController::Sound, sound);
    // The static pointers could be right while a second object still sat in the scene, so the
    // roots are counted by name as well.
    for (const char* name : {"Music", "Sound", "ButtonActionController"}) {
        int copies = 0;
        for (SceneObject* root : scene.Roots()) copies += root->Name() == name;
        EXPECT_EQ(copies, 1) << name;
    }
    // The map asked for the home music too, and it went on without a restart.
    EXPECT_EQ(Loops(Mix(), "MusicHome"), 1);
    // One start in the history would also fit a track that was stopped later, so the source itself
    // is asked.
    EXPECT_TRUE(music->audiosource->IsPlaying());
}

// Both calls ask for the same clip, and just the number of loop starts tells them apart: it stays
// at 1 after the first call and goes to 2 after the second.
TEST_F(NavigationTest, PlayHomeMusicKeepsTheTrackRunningAndBGMenuRestartsIt) {
    Open("HomeScene", 2);
    MusicController* music = MusicController::Music;
    music->PlayHomeMusic();
    EXPECT_EQ(Loops(Mix(), "MusicHome"), 1);
    music->BG_menu();
    EXPECT_EQ(Loops(Mix(), "MusicHome"), 2);
}

TEST_F(NavigationTest, SwitchesStartOnAndAFlipIsStoredAppliedAndClickedAfter) {
    Open("HomeScene", 100);
    auto* switches = FindObject("Canvas")->GetComponent<SoundMusicButtonControll>();
    EXPECT_EQ(switches->Music->sprite->name, "icon_music");
    EXPECT_EQ(switches->Sound->sprite->name, "icon_sound");
    EXPECT_FALSE(MusicController::Music->audiosource->Mute());
    EXPECT_FALSE(SoundController::Sound->audiosource->Mute());

    // What must hold after the tap. In sound and music a stored 1 means muted and 0 means on.
    struct Case {
        const char* control;
        int sound, music;
        const char* soundPicture;
        const char* musicPicture;
        bool clickHeard;
    };
    // The rows build on each other: each tap flips the state the row before left. Sound goes 0, 1,
    // 0 and then music does the same, so the rows can't be reordered alone. The click plays after
    // the flip is applied, so the tap that turns the sound off silences its own click and the tap
    // that turns it on is heard.
    const Case cases[] = {
        {"SoundSwitch", 1, 0, "icon_sound_off", "icon_music", false},
        {"SoundSwitch", 0, 0, "icon_sound", "icon_music", true},
        {"MusicSwitch", 0, 1, "icon_sound", "icon_music_off", true},
        {"MusicSwitch", 0, 0, "icon_sound", "icon_music", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + std::string(" to sound ") + std::to_string(c.sound));
        TapUi(c.control);
        EXPECT_EQ(Prefs::GetInt("SOUND"), c.sound);
        EXPECT_EQ(Prefs::GetInt("MUSIC"), c.music);
        EXPECT_EQ(switches->Sound->sprite->name, c.soundPicture);
        EXPECT_EQ(switches->Music->sprite->name, c.musicPicture);
        EXPECT_EQ(SoundController::Sound->audiosource->Mute(), c.sound == 1);
        EXPECT_EQ(MusicController::Music->audiosource->Mute(), c.music == 1);
        EXPECT_TRUE(MusicController::Music->audiosource->IsPlaying());  // muted, not stopped
        // A muted click still leaves a record, so a missing one is an error even in the row that
        // expects silence.
        ASSERT_NE(LastClick(Mix()), nullptr);
        EXPECT_EQ(LastClick(Mix())->Audible(), c.clickHeard);
    }
}

// The values are stored before the scene opens and nothing is tapped, so the pictures and the
// muting can only come from what the screen reads as it starts.
TEST_F(NavigationTest, StoredSwitchesShowWhenTheNextScreenStarts) {
    Prefs::SetInt("MUSIC", 1);
    Prefs::SetInt("SOUND", 1);
    Open("HomeScene", 2);
    auto* switches = FindObject("Canvas")->GetComponent<SoundMusicButtonControll>();
    EXPECT_EQ(switches->Music->sprite->name, "icon_music_off");
    EXPECT_EQ(switches->Sound->sprite->name, "icon_sound_off");
    EXPECT_TRUE(MusicController::Music->audiosource->Mute());
    EXPECT_TRUE(SoundController::Sound->audiosource->Mute());
}

TEST_F(NavigationTest, HomeControlsLeadToTheMapClassicAndTheSettingsAddresses) {
    // A score that no default would give, so that finding it in the record at the end shows it was
    // read from the store.
    Prefs::SetInt("classichightscore", 4200);
    Open("HomeScene", 100);
    TapUi("MoreGames");
    TapUi("PolicyLabel");
    const std::vector<std::string> opened{"https://gleamtide.example/games",
                                          "https://gleamtide.example/privacy"};
    EXPECT_EQ(Application::OpenedUrls(), opened);
    TapUi("Arcade");
    // The tap only asks for the map; the scene changes on this Step.
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MapScene");

    // The map has replaced the home screen, so home is opened again before the classic game is
    // tried.
    Open("HomeScene", 100);
    ButtonActionController::Click->ClassicScene(3);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "PlayScene");
    EXPECT_EQ(PLayerInfo::MODE, 0);
    EXPECT_EQ(PLayerInfo::MapPlayer->Level, 3);
    EXPECT_EQ(PLayerInfo::MapPlayer->HightScore, 4200);
}

TEST_F(NavigationTest, BackKeyAsksBeforeQuittingAndConfirmQuitsWithTheStoreCommitted) {
    Open("HomeScene", 100);
    Home* home = FindObject("Canvas")->GetComponent<Home>();
    EXPECT_FALSE(home->PopupAlert->ActiveSelf());
    EXPECT_EQ(home->Titletext->text, "Gleamtide");
    EXPECT_EQ(home->MessageText->text, "Are you sure, you want to quit?");
    input.PushBack();
    Step();
    EXPECT_TRUE(home->PopupAlert->ActiveSelf());
    TapUi("No");
    EXPECT_FALSE(home->PopupAlert->ActiveSelf());
    EXPECT_FALSE(engine.QuitRequested());
    // "No" has closed the popup, so the key must open it again before "Yes" can be tapped.
    input.PushBack();
    Step();
    // Leaves an uncommitted write behind. Without it the store might be clean already, and the
    // last check would pass even if quitting committed nothing.
    Prefs::SetInt("Probe", 5);
    TapUi("Yes");
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_FALSE(engine.Store().IsDirty());
}

// The wheel is looked at on both sides of its start: still hidden after the opening, then shown
// and turning after 32 more steps, with the title at rest at -50.
TEST_F(NavigationTest, TheWheelStartsOnceTheTitleLandsAndTurnsFortyFiveDegreesASecond) {
    Open("HomeScene", 30);
    Home* home = FindObject("Canvas")->GetComponent<Home>();
    EXPECT_FALSE(home->startWheel);
    EXPECT_FALSE(home->WheelObject->Child(0)->ActiveSelf());
    Step(32);
    ASSERT_TRUE(home->startWheel);
    EXPECT_TRUE(home->WheelObject->Child(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(home->TitleImage->LocalPosition().y, -50);
    // The turn is measured as a plain difference over 60 steps, taken as one second, so each step
    // adds -0.75 degrees. This holds only while the angle doesn't wrap round between the two
    // readings.
    const float before = home->WheelObject->LocalRotation();
    Step(60);
    EXPECT_NEAR(home->WheelObject->LocalRotation() - before, -45, 0.01f);
}

TEST_F(NavigationTest, BossLevelsGetTheBossTrack) {
    // The boss level comes first, so the second row also shows that the ordinary track comes back
    // after it.
    const std::pair<int, const char*> cases[] = {{2, "MusicBoss"}, {1, "MusicPlay"}};
    for (const auto& [level, clip] : cases) {
        Play(level);
        ASSERT_NE(MusicController::Music, nullptr);
        EXPECT_EQ(MusicController::Music->audiosource->Clip()->Name(), clip) << level;
    }
}

TEST_F(NavigationTest, OnlySettingsAddressesOpenAndAStoreLinkBecomesTheWebPageOnADesktop) {
    Settings::Set("store_web_url", "https://store.example");
    EXPECT_EQ(Application::DesktopAddress("market://details?id=com.gleamtide.game"),
              "https://store.example/store/apps/details?id=com.gleamtide.game");
    EXPECT_EQ(Application::DesktopAddress("https://gleamtide.example/games"),
              "https://gleamtide.example/games");
    // Neither address is recorded as opened: the first has a host outside the settings, and the
    // second is a store link with another game's id. The scheme alone is therefore not enough to
    // pass.
    Application::OpenURL("https://elsewhere.example/");
    Application::OpenURL("market://details?id=com.other.app");
    EXPECT_TRUE(Application::OpenedUrls().empty());
    Application::OpenURL("market://details?id=com.gleamtide.game");
    EXPECT_EQ(Application::OpenedUrls().size(), 1u);
}

TEST_F(NavigationTest, TheBackgroundFollowsTheLevelsBackgroundIndex) {
    // The indices are out of order, so a picture that merely moved on by one each time would not
    // pass.
    for (int index : {0, 3, 1}) {
        // Set before the component exists and starts. Backgrounds of earlier passes stay in the
        // scene, so each pass checks the object it made itself.
        PLayerInfo::BACKGROUND = index;
        SceneObject* bg = scene.CreateObject("Background");
        bg->AddComponent<SpriteRenderer>();
        bg->AddComponent<SetBackground>()->Background = SetBackground::DefaultBackgrounds();
        Step();
        EXPECT_EQ(bg->GetComponent<SpriteRenderer>()->sprite->name,
                  "bg_play" + std::to_string(index));
    }
}

}  // namespace
}  // namespace gt::test
