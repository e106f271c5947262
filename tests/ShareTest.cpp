// Sharing: what the Android bridge is asked to start (exactly what a phone would
// receive), what the desktop does instead (clipboard, saved picture, the notice), and
// the resume interstitial after each way of sharing.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AdsFixture.h"
#include "monetization/NativeShare.h"
#include "platform/core/Log.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/Application.h"
#include "platform/device/Clipboard.h"
#include "platform/device/DesktopShare.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Toast.h"

namespace gt::test {
namespace {

namespace fs = std::filesystem;

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.gleamtide.game";
// The tests below compare the sent and the copied text with this string as a whole, so the doubled
// space before the link counts as much as the words.
const std::string kInvitation =
    "Play with me with new free game Gleamtide! Download the game on play store at  " + kStorePage;

// Looks the value up through the bridge, so expectations use the keys the bridge itself answers
// with. A misspelt name does not fail here: it gives an empty string and a log line, as the bridge
// test below shows with EXTRA_TXT.
std::string Const(const char* name) {
    return JavaClass("android.content.Intent").Constant(name);
}

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty string rather than an error, so compare the result with content that is not empty.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShareTest : public AdsTest {
protected:
    // Lies under the fixture's root. Copies of shared files are expected in its Shared subfolder.
    fs::path userData;

    // The base runs first because root is needed for the folder. The started intents, the
    // clipboard text and the saved files are all reached through static calls, so without these
    // resets a test could see what the one before it left. The folder is set after Application's
    // reset, so that the reset cannot drop it.
    void SetUp() override {
        AdsTest::SetUp();
        Application::ResetForTests();  // sandboxed: the real clipboard stays untouched
        AndroidBridge::ResetForTests();
        Clipboard::ResetForTests();
        DesktopShare::ResetForTests();
        userData = root / "userdata";
        Application::SetUserDataFolder(userData.string());
    }
    // The reverse of SetUp: Application was prepared after the base and is reset before the base
    // is torn down.
    void TearDown() override {
        Application::ResetForTests();
        AdsTest::TearDown();
    }
    // Presses the middle of the control's rectangle. The step between press and release puts them
    // in different frames. A failed ASSERT leaves only this helper, not the calling test, so
    // callers still have to check what the tap brought about.
    void TapUi(const std::string& name) {
        SceneObject* obj = FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        const Rect r = obj->GetComponent<RectTransform>()->ScreenRect();
        const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        input.PushDown(at);
        Step();
        input.PushUp(at);
        Step();
    }
    // Makes a new object at each call, so a loop that calls it gets a sharer with fresh state in
    // every round.
    NativeShare* Sharer() {
        auto* share = CreateObject("Sharer")->AddComponent<NativeShare>();
        Step();  // its texts are set when it starts
        return share;
    }
    static const std::vector<StartedIntent>& Intents() { return AndroidBridge::StartedIntents(); }
};

TEST_F(ShareTest, BothShareControlsSendTheInvitationInAChooserAndTheDesktopCopiesIt) {
    // The board controller's control on the play scene, NativeShare's on the home screen.
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home screen" : "play scene");
        // Drops the play scene's intent before the home round; otherwise the count of one below
        // would fail there.
        AndroidBridge::ResetForTests();
        if (home) {
            SceneManager::LoadScene("HomeScene");
            Step(120);  // the round controls slide in
        } else {
            Play(4);
        }
        TapUi("Share");
        // An ASSERT, since the next line would read past the end of an empty list.
        ASSERT_EQ(Intents().size(), 1u);
        const StartedIntent& sent = Intents()[0];
        EXPECT_TRUE(sent.chooser);
        EXPECT_EQ(sent.chooserTitle, "Share Via");
        EXPECT_EQ(sent.action, "android.intent.action.SEND");
        EXPECT_EQ(sent.type, "text/plain");
        // An ordered list, not a map: the text has to be put before the subject. The general share
        // below expects the opposite order.
        const std::vector<std::pair<std::string, std::string>> extras{
            {Const("EXTRA_TEXT"), kInvitation}, {Const("EXTRA_SUBJECT"), "Gleamtide"}};
        EXPECT_EQ(sent.extras, extras);
        // This flag is what tells the resume handling that the player left to share, so that no
        // interstitial greets the return.
        EXPECT_TRUE(Ads().onShareTouch);
        // The desktop: the invitation on the clipboard and the notice saying so.
        EXPECT_EQ(Clipboard::LastText(), kInvitation);
        ASSERT_NE(Toast::Current(), nullptr);
        EXPECT_EQ(Toast::Current()->Title(), "Copied");
        Ads().ResetBool();
    }
}

TEST_F(ShareTest, APressWhileTheLevelIsStillStartingSendsTheWholeInvitation) {
    // Five frames are less than a tenth of a second, far short of those 1.5 s, so the press comes
    // before the routine has set anything.
    Play(4, 5);  // the start routine sets the texts after 1.5 s
    Game().onShareTouched();
    ASSERT_EQ(Intents().size(), 1u);
    EXPECT_EQ(Intents()[0].Extra(Const("EXTRA_TEXT")), kInvitation);
    EXPECT_EQ(Intents()[0].Extra(Const("EXTRA_SUBJECT")), "Gleamtide");
}

TEST_F(ShareTest, NoInterstitialAfterTheInvitationButOneAfterTheGeneralShare) {
    Play(4);
    LogCapture log;
    Game().onShareTouched();
    LeaveAndReturn();
    Step();
    EXPECT_FALSE(net.HoldsApp());
    // Shows that the resume was handled and left early. Without it, the check above would also
    // pass if the return had never been noticed.
    EXPECT_EQ(log.Count("GameResumed in if returns"), 1);
    // 240 frames are four seconds, one more than the flags need. The second half of the test must
    // start with the flag down, or its missing interstitial would be the invitation's doing.
    Step(4 * 60);  // the flags clear 3 s after that return
    EXPECT_FALSE(Ads().onShareTouch);

    NativeShare* share = Sharer();
    share->ShareScreenshotWithText();
    EXPECT_EQ(log.Count("ShareScreenshotWithText"), 1);
    // The bridge was not reset, so the invitation is still at index 0 and the general share is at
    // 1.
    ASSERT_EQ(Intents().size(), 2u);
    const StartedIntent& general = Intents()[1];
    EXPECT_FALSE(general.chooser);
    EXPECT_EQ(general.type, "text/plain");
    const std::vector<std::pair<std::string, std::string>> extras{
        {Const("EXTRA_SUBJECT"), ""}, {Const("EXTRA_TEXT"), kStorePage}};
    EXPECT_EQ(general.extras, extras);
    // Unlike the invitation, this way of sharing leaves the flag down, which is why the next
    // return does bring the interstitial.
    EXPECT_FALSE(Ads().onShareTouch);
    LeaveAndReturn();
    Step();
    EXPECT_TRUE(net.HoldsApp());
}

TEST_F(ShareTest, ShareAndroidTextAttachesThePictureOnlyWhenTheFileExists) {
    Play(4);
    const fs::path picture = root / "shot.png";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the routine looks for the file.
    std::ofstream(picture, std::ios::binary) << "picture bytes";
    const std::string url = "https://gleamtide.example/get";
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "existing file" : "missing file");
        AndroidBridge::ResetForTests();
        DesktopShare::ResetForTests();
        const fs::path path = exists ? picture : root / "missing.png";
        NativeShare* share = Sharer();
        // Created inside the loop, so each round counts its own log lines from zero.
        LogCapture log;
        // The routine runs at once up to its first wait: its log line is there right after this
        // call, while the intent appears only after the next step. Of the arguments only the path
        // and the link matter; the first one appears nowhere in the text checked below.
        share->StartRoutine(share->ShareAndroidText("not used", path.string(), url));
        EXPECT_EQ(log.Count("ShareAndroidText"), 1);
        EXPECT_TRUE(Intents().empty());  // it waits for the end of the frame
        Step();
        ASSERT_EQ(Intents().size(), 1u);
        const StartedIntent& sent = Intents()[0];
        EXPECT_FALSE(sent.chooser);
        EXPECT_EQ(sent.type, "image/*");
        EXPECT_EQ(sent.Extra(Const("EXTRA_SUBJECT")), "Share game");
        EXPECT_EQ(sent.Extra(Const("EXTRA_TITLE")), "Hey install game :)");
        EXPECT_EQ(sent.Extra(Const("EXTRA_TEXT")),
                  "Play game Kitewrangler its amazing!! @ \n" + url);
        EXPECT_EQ(log.Count(exists ? "File exist : True" : "File exist : False"), 1);
        // The intent goes out in both rounds; a missing file costs only the attachment, not the
        // share.
        EXPECT_EQ(sent.HasExtra(Const("EXTRA_STREAM")), exists);
        EXPECT_EQ(Clipboard::LastText(), "Play game Kitewrangler its amazing!! @ \n" + url);
        ASSERT_NE(Toast::Current(), nullptr);
        EXPECT_EQ(Toast::Current()->Title(), "Copied");
        if (!exists) {
            EXPECT_TRUE(DesktopShare::SavedFiles().empty());
            continue;
        }
        EXPECT_EQ(sent.Extra(Const("EXTRA_STREAM")), "file://" + fs::absolute(picture).string());
        // The desktop keeps a copy where the notice says.
        const fs::path saved = userData / "Shared" / "shot.png";
        // Comparing the whole list also rules out a second copy or a leftover from the first
        // round.
        ASSERT_EQ(DesktopShare::SavedFiles(), std::vector<std::string>{saved.string()});
        EXPECT_EQ(ReadAll(saved), "picture bytes");
        EXPECT_NE(Toast::Current()->Detail().find("Shared/shot.png"), std::string::npos);
    }
}

TEST_F(ShareTest, AnAttachedFileIsSavedByItsNameAloneInsideTheShareFolder) {
    const std::string folder = (userData / "Shared").string();
    // Only the last part of the path is kept: the climbing path ends in "shot" and so lands in the
    // share folder. "pictures/.." ends in "..", which would name the folder above, and the last
    // two have no file name at all, so these give no path.
    const struct {
        const char* source;
        std::string saved;
    } cases[] = {
        {"/home/player/Pictures/shot.png", folder + "/shot.png"},
        {"../../../../etc/cron.daily/shot", folder + "/shot"},
        {"pictures/..", ""},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopShare::SavePathFor(c.source), c.saved) << c.source;
    }
    // With no user data folder there is nowhere to save, and even a good file name gives no path.
    Application::SetUserDataFolder("");
    EXPECT_EQ(DesktopShare::SavePathFor("/tmp/shot.png"), "");
}

TEST_F(ShareTest, TheBridgeLogsAndAnswersNullForWhatAndroidWouldNotHave) {
    LogCapture log;
    // A wrong name neither throws nor stops the test. The answer is null or empty and the log says
    // why, so both are checked.
    JavaObject intent("android.content.Intent");
    EXPECT_TRUE(intent.Call("putExtras", {Const("EXTRA_TEXT"), "x"}).IsNull());
    EXPECT_TRUE(log.Contains("android.content.Intent has no method putExtras"));
    EXPECT_EQ(JavaClass("android.content.Intent").Constant("EXTRA_TXT"), "");
    EXPECT_TRUE(log.Contains("has no constant EXTRA_TXT"));
    // Only intents are started.
    AndroidBridge::CurrentActivity().Call("startActivity", {JavaObject("java.io.File", {"a"})});
    EXPECT_TRUE(Intents().empty());
    // The setters chain as in Java.
    EXPECT_EQ(intent.Call("setType", {"text/plain"}).AsObject(), intent);
}

TEST_F(ShareTest, TheNoticeFadesInStaysFadesOutAndOutlastsASceneLoad) {
    Play(4);
    // No frame runs between the two calls, so the second replaces the first before it was ever
    // drawn.
    Toast* first = Toast::Show("Copied", "one");
    Toast* second = Toast::Show("Copied", "two");
    ASSERT_EQ(Toast::Current(), second);
    EXPECT_FALSE(first->Owner().ActiveSelf());  // replaced at once, not stacked
    EXPECT_EQ(second->Opacity(), 0);
    // One frame beyond the fade-in, so the notice is fully opaque and its hold has begun.
    Step(Toast::kFadeInFrames + 1);
    EXPECT_EQ(second->Opacity(), 1);
    SceneManager::LoadScene("HomeScene");
    // The hold is spent in the new scene. Finding the same object afterwards shows that the load
    // neither destroyed nor restarted it.
    Step(Toast::kHoldFrames);
    ASSERT_EQ(Toast::Current(), second);
    // Half a fade-out lands between the two ends, so the opacity must be strictly between 0 and 1.
    Step(Toast::kFadeOutFrames / 2);
    EXPECT_GT(second->Opacity(), 0);
    EXPECT_LT(second->Opacity(), 1);
    // With the half already run this makes one and a half fade-outs, enough to finish. The object
    // itself must then be gone, not just invisible.
    Step(Toast::kFadeOutFrames);
    EXPECT_EQ(Toast::Current(), nullptr);
    EXPECT_EQ(FindObject("Toast"), nullptr);
}

}  // namespace
}  // namespace gt::test
