// Native ads: the panel shows only the parts its ad has, every panel loads its own ad, the
// screens make and remove their panels at their moments, registered widgets count views
// and clicks, and a click opens only a web address.
#include <optional>

#include "MenuFixture.h"
#include "monetization/AdController.h"
#include "monetization/NativeAdController.h"
#include "monetization/NativeAdManager.h"
#include "monetization/NativeAdUICanvas.h"
#include "platform/core/Log.h"
#include "platform/device/AdNetwork.h"
#include "platform/device/NativeAd.h"
#include "platform/device/NativeAdLoader.h"
#include "platform/device/TestNativeAds.h"
#include "platform/input/Collider2D.h"
#include "platform/render/ui/Canvas.h"
#include "scenes/NativeAdPanel.h"
#include "scenes/UiBuild.h"

namespace gt::test {
namespace {

using test_native_ads::Missing;

constexpr int kLatency = 31;  // half a second of network latency, and the frame that fills

// The native panels' lines, without the ads controller's and the network's own.
std::vector<std::string> PanelLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& l : log.Lines()) {
        // Searching backwards from position 0 can match only at the very start of the line, so
        // this is a prefix test. It is case-sensitive, and that matters: "Admob - " lines are
        // dropped while the panel's own "admob - " lines stay.
        if (l.rfind("Admob - ", 0) != 0 && l.rfind("Ads: ", 0) != 0) lines.push_back(l);
    }
    return lines;
}

class NativeAdTest : public MenuTest {
protected:
    // Bound while the fixture is constructed, before SetUp runs, so it refers to the engine's
    // network for the whole test.
    AdNetwork& net = engine.Ads();

    void SetUp() override {
        MenuTest::SetUp();
        // Each setting holds "test-" and its own key, so a log line that names a unit shows which
        // setting it was read from: the native unit reads "test-ad_native_unit", as the mesh panel
        // test expects.
        for (const char* key :
             {"ad_app_id", "ad_banner_unit", "ad_interstitial_unit", "ad_rewarded_unit",
              "ad_rewarded_interstitial_unit", "ad_native_unit"}) {
            Settings::Set(key, std::string("test-") + key);
        }
        WriteLevel("4", LevelTextOf(kFullBoard));
    }
    void TearDown() override {
        // Settings are reached through static calls and do not belong to the fixture, so they are
        // emptied here to keep the test units out of the next test.
        Settings::Clear();
        MenuTest::TearDown();
    }
    // Starts from a default configuration each time, so a call replaces the flags of an earlier
    // call and does not add to them. A flag that does not parse ends only this helper: the test
    // records the failure and runs on.
    void Network(const std::string& flag) {
        AdNetworkConfig c;
        ASSERT_TRUE(c.ApplyFlag(flag, nullptr)) << flag;
        net.Configure(c);
    }
    // Builds the numbered test creative, whole or with one named part taken away. The number
    // decides the texts and pictures a test expects: 0 is Harbor Hop, 1 Moonbake Cafe, 2 Rainy Day
    // Radio, 3 Pocket Garden.
    static NativeAdContent AdOf(int creative, std::optional<Missing> without = std::nullopt) {
        NativeAdContent ad = test_native_ads::Creative(creative);
        return without ? test_native_ads::Without(ad, *without) : ad;
    }
    // A screen of its own: the ads controller and a panel manager on a canvas.
    NativeAdManager& BareScreen(bool withAds = true) {
        if (withAds) AdController::Create();
        NativeAdManager* m = native_ad_panel::MakeManager(ui::MakeCanvas("Screen", 0),
                                                          native_ad_panel::UnderLevelPopup());
        Step();
        return *m;
    }
    // Gives null when there is no manager, when it has made no panel, or when the panel lacks the
    // component. The manager's reference follows the latest panel only, so an earlier one that is
    // still up cannot be reached this way.
    static NativeAdUICanvas* PanelOf(const NativeAdManager* m) {
        return m && m->nativeAdObject ? m->nativeAdObject->GetComponent<NativeAdUICanvas>()
                                      : nullptr;
    }
    // An empty reference, or one whose object has been destroyed, counts as not shown. The check
    // covers the parents too, so an active widget on a hidden card is not shown either.
    template <class T>
    static bool Shown(const Ref<T>& widget) {
        return widget && widget->Owner().ActiveInHierarchy();
    }
    static bool Shown(const Ref<SceneObject>& obj) { return obj && obj->ActiveInHierarchy(); }
    // A widget counts as registered with the ad when its own object carries a NativeAdAsset. The
    // extra "template" is required because the type of Owner() depends on T.
    template <class T>
    static bool Watched(const Ref<T>& widget) {
        return widget && widget->Owner().template GetComponent<NativeAdAsset>() != nullptr;
    }
    static int PanelsUnder(const NativeAdManager& m) {
        int n = 0;
        // An object marked for destruction can still be listed among its parent's children, so it
        // is left out of the count. Each remaining child adds one, whatever it is, so the parent
        // must hold nothing but panels.
        for (const SceneObject* c : m.panelParent->Children()) n += !c->IsBeingDestroyed();
        return n;
    }
    static Vec2 CentreOf(const SceneObject& obj) {
        const Rect r = obj.GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

// Runs the same fill once with a complete ad and once for each part taken away. Every round checks
// all five optional parts, so a missing part that hides or unregisters a neighbour fails as well.
TEST_F(NativeAdTest, AnAdShowsOnlyThePartsItHasAndRegistersWhatItShows) {
    struct Case {
        const char* name;
        std::optional<Missing> without;
    };
    const Case cases[] = {{"complete", std::nullopt},
                          {"no image", Missing::Image},
                          {"no icon", Missing::Icon},
                          {"no body", Missing::Body},
                          {"no call to action", Missing::CallToAction},
                          {"no ad-choices mark", Missing::AdChoices}};
    NativeAdManager& m = BareScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ad is queued before the panel is created, because creating the panel sends the
        // request that takes it.
        net.QueueNativeAd(AdOf(2, c.without));
        m.CreateNativeAd();
        const NativeAdUICanvas* p = PanelOf(&m);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(Shown(p->card));  // nothing shows before the ad
        Step(kLatency);
        ASSERT_TRUE(Shown(p->card));
        const struct {
            bool shown;
            bool watched;
            Missing part;
        } parts[] = {{Shown(p->largeImage), Watched(p->largeImage), Missing::Image},
                     {Shown(p->iconImage), Watched(p->iconImage), Missing::Icon},
                     {Shown(p->bodyText), Watched(p->bodyText), Missing::Body},
                     {Shown(p->callToAction), Watched(p->callToAction), Missing::CallToAction},
                     {Shown(p->adChoiceLogo), Watched(p->adChoiceLogo), Missing::AdChoices}};
        for (const auto& part : parts) {
            // An empty optional differs from every value, so the complete ad expects all five
            // parts. With Missing::Icon only the icon row compares equal and expects false; the
            // other four still expect true.
            const bool has = c.without != part.part;
            EXPECT_EQ(part.shown, has) << static_cast<int>(part.part);
            EXPECT_EQ(part.watched, has) << static_cast<int>(part.part);
        }
        EXPECT_TRUE(Shown(p->headlineText));
        EXPECT_EQ(p->headlineText->text, "Rainy Day Radio");
        if (c.without != Missing::CallToAction) {
            // The call to action is a control whose wording sits in a child text, so the label is
            // looked up below it, and only when the ad has one.
            EXPECT_EQ(p->callToAction->Owner().GetComponentInChildren<UIText>()->text, "Listen");
        }
        if (c.without != Missing::Image) {
            EXPECT_EQ(p->largeImage->sprite->name, "ad_native_image2");
        } else {  // the texts close up to where the image would be
            EXPECT_LT(p->bodyText->GetRectTransform()->AnchoredPosition().x, 100);
        }
        // The frame after the removal lets the destruction finish, so the next case starts without
        // this panel.
        m.DestroyingNativeAd();
        Step();
    }
}

// Covers three ways to end up without an ad: no request is made, the network answers that it has
// none, or it does not answer. The panel object exists in each case, but its card stays hidden.
TEST_F(NativeAdTest, WithoutAnAdThePanelLeavesNothingOnScreen) {
    struct Case {
        const char* name;
        bool adsController;
        const char* network;
        int requests;
    };
    for (const Case& c :
         {Case{"no ads controller", false, "", 0}, Case{"no fill", true, "fail=nofill", 1},
          Case{"never answered", true, "fail=timeout", 1}}) {
        SCOPED_TRACE(c.name);
        if (*c.network) Network(c.network);
        // The network's request count runs on across the cases, so each case compares only the
        // difference.
        const int before = net.NativeRequests();
        NativeAdManager& m = BareScreen(c.adsController);
        LogCapture log;
        m.CreateNativeAd();
        // 93 frames, three times what a filled request needs, so a card that was going to show
        // would have done so by now.
        Step(3 * kLatency);
        EXPECT_EQ(net.NativeRequests() - before, c.requests);
        ASSERT_NE(PanelOf(&m), nullptr);
        EXPECT_FALSE(Shown(PanelOf(&m)->card));
        EXPECT_FALSE(log.Contains("admob - "));  // failures have no listener
        m.DestroyingNativeAd();
        Step();
    }
}

// Both openings go through the same manager, so the test shows that a panel and its ad belong to
// one opening. The request count must read 1 and then 2, and the headlines must come in the order
// the ads were queued.
TEST_F(NativeAdTest, TwoOpeningsOfTheLevelPopupMakeAndRemoveTwoPanelsWithTwoRequests) {
    net.QueueNativeAd(AdOf(0));
    net.QueueNativeAd(AdOf(1));
    OpenMap();  // a first start opens level 1's pop-up by itself
    ASSERT_TRUE(Cam().isPopup);
    NativeAdManager* m = Cam().nativeAdManager.Get();
    ASSERT_NE(m, nullptr);
    std::vector<std::string> headlines;
    std::vector<Ref<SceneObject>> panels;
    for (int opening = 0; opening < 2; ++opening) {
        if (opening == 1) Tap(ScreenOfButton(1));
        ASSERT_TRUE(Cam().isPopup);
        EXPECT_EQ(net.NativeRequests(), opening + 1);
        // Kept as a reference, not a raw pointer, so that after the loop it can tell whether the
        // panel was really destroyed or merely hidden.
        panels.push_back(m->nativeAdObject);
        // This wait serves two purposes: the pop-up finishes opening, and the ad arrives. The
        // headline and the card are read straight after it, so kPopUpTween must not become shorter
        // than the ad's latency.
        Step(kPopUpTween);
        headlines.push_back(PanelOf(m)->headlineText->text);
        EXPECT_TRUE(Shown(PanelOf(m)->card));
        TapUi("Close");
        Step();
        EXPECT_FALSE(Cam().isPopup);
        EXPECT_EQ(PanelsUnder(*m), 0);
    }
    EXPECT_EQ(headlines, (std::vector<std::string>{"Harbor Hop", "Moonbake Cafe"}));
    EXPECT_FALSE(panels[0]);
    EXPECT_FALSE(panels[1]);
}

TEST_F(NativeAdTest, ThePopUpsPanelGoesWhenTheRewardPopUpTakesItsPlace) {
    OpenMap();
    Cam().UnfreezeMap();
    Cam().PopUpShow(DataLoader::MyData[3]);  // level 4: even, so its play control offers a booster
    Step(kLatency);
    NativeAdManager* m = Cam().nativeAdManager.Get();
    ASSERT_EQ(PanelsUnder(*m), 1);
    // For this level the call brings up the reward pop-up, and the level pop-up's panel has to be
    // gone one frame later even though nobody pressed Close.
    Cam().ArcadeScene();
    Step();
    EXPECT_TRUE(Cam().watchAdPanel->ActiveSelf());
    EXPECT_EQ(PanelsUnder(*m), 0);
}

// The first panel is removed after 15 of the 31 frames, while its request is still under way. The
// 62 frames that follow give the late answer time to arrive, and it must neither be logged as
// loaded nor count a view.
TEST_F(NativeAdTest, APanelRemovedBeforeItsAdArrivesNeverShowsOneAndTheNextLoadsItsOwn) {
    NativeAdManager& m = BareScreen();
    net.QueueNativeAd(AdOf(0));
    net.QueueNativeAd(AdOf(3));
    LogCapture log;
    m.CreateNativeAd();
    Step(kLatency / 2);
    m.DestroyingNativeAd();
    Step(2 * kLatency);
    EXPECT_EQ(log.Count("admob - Unified Native ad loaded."), 0);
    EXPECT_EQ(net.NativeImpressions(), 0);

    m.CreateNativeAd();
    Step(kLatency);
    EXPECT_EQ(net.NativeRequests(), 2);
    // The cancelled request has already used up the first queued ad, so the second panel gets
    // creative 3 and not the one meant for its predecessor.
    EXPECT_EQ(PanelOf(&m)->headlineText->text, "Pocket Garden");
}

// The manager refers only to its latest panel, so a removal that followed that reference alone
// would leave the first one on screen. Both have to go in a single call.
TEST_F(NativeAdTest, ACreateBeforeTheLastPanelWasRemovedLeavesNoPanelBehind) {
    NativeAdManager& m = BareScreen();
    m.CreateNativeAd();
    const Ref<SceneObject> first = m.nativeAdObject;
    m.CreateNativeAd();  // the earlier panel stays up
    Step(kLatency);
    EXPECT_EQ(PanelsUnder(m), 2);
    EXPECT_NE(m.nativeAdObject.Get(), first.Get());
    m.DestroyingNativeAd();
    Step();
    EXPECT_EQ(PanelsUnder(m), 0);
    EXPECT_FALSE(first);
}

TEST_F(NativeAdTest, PauseMakesThePanelAndResumeRemovesIt) {
    Play(4);
    Timer& timer = *Timer::timer;
    NativeAdManager* m = timer.nativeManager.Get();
    ASSERT_NE(m, nullptr);
    // Two rounds show that each pause asks for a new ad and does not bring back the old panel: the
    // request total equals the round number.
    for (int round = 1; round <= 2; ++round) {
        timer.Pause();
        Step(kLatency);
        EXPECT_TRUE(timer.PauseUI->ActiveSelf());
        ASSERT_EQ(PanelsUnder(*m), 1);
        EXPECT_TRUE(Shown(PanelOf(m)->card));  // an ad arrives while the game stands still
        EXPECT_EQ(Time::TimeScale(), 0);
        timer.Resume();
        Step();
        EXPECT_EQ(PanelsUnder(*m), 0);
        EXPECT_EQ(net.NativeRequests(), round);
    }
}

TEST_F(NativeAdTest, WinAndLoseShowThePanelWithTheirResultPanel) {
    struct Case {
        const char* name;
        bool win;
        int panelFrame;  // the result panel comes 8 s after a win, 5 s after a loss
    };
    for (const Case& c : {Case{"win", true, 8 * 60}, Case{"lose", false, 5 * 60}}) {
        SCOPED_TRACE(c.name);
        Play(4);
        // The timer and its manager are fetched again for each case, because Play has just started
        // the level anew.
        Timer& timer = *Timer::timer;
        NativeAdManager* m = timer.nativeManager.Get();
        c.win ? timer.Win() : timer.Lost();
        // The two steps bracket the moment the panel is due. After a win there must be none at
        // frame 479 and one by frame 481; after a loss the frames are 299 and 301.
        Step(c.panelFrame - 1);
        EXPECT_EQ(PanelsUnder(*m), 0);
        Step(2);
        EXPECT_EQ(PanelsUnder(*m), 1);
        EXPECT_TRUE((c.win ? timer.WinUI : timer.LoseUI)->ActiveSelf());
        Step(kLatency);
        EXPECT_TRUE(Shown(PanelOf(m)->card));
        // The card sits under the result panel, not over it.
        const Rect card = PanelOf(m)->card->GetComponent<RectTransform>()->ScreenRect();
        const Rect panel = (c.win ? timer.WinUI : timer.LoseUI)
                               ->FindChild("PanelFit/Panel")
                               ->GetComponent<RectTransform>()
                               ->ScreenRect();
        // Screen y grows upwards here, so card.y + card.h is the card's top edge and panel.y the
        // bottom edge of the result panel; touching is allowed, overlapping is not.
        EXPECT_LE(card.y + card.h, panel.y);
        EXPECT_GE(card.y, 32 * Canvas::Scale());  // clear of the banner
    }
}

TEST_F(NativeAdTest, TheViewIsCountedOnceAndATapIsTheAdsClickThatOpensItsPage) {
    NativeAdManager& m = BareScreen();
    net.QueueNativeAd(AdOf(0));
    m.CreateNativeAd();
    // The ten frames beyond the latency leave the shown card time to be counted as a view.
    Step(kLatency + 10);
    EXPECT_EQ(net.NativeImpressions(), 1);
    NativeAdUICanvas* p = PanelOf(&m);

    LogCapture log;
    // Two different registered widgets are tapped. Each tap is a click of its own and opens the
    // same page, hence two clicks on both counters and the page listed twice.
    Tap(CentreOf(p->callToAction->Owner()));
    Tap(CentreOf(p->largeImage->Owner()));
    EXPECT_EQ(net.NativeClicks(), 2);
    EXPECT_EQ(p->nativeAd->Clicks(), 2);
    EXPECT_EQ(log.Count("Ads: native ad 1 counted a click"), 2);
    const std::string page = "https://ads.gleamtide.example/test/harbor-hop";
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{page, page}));

    // The ad-choices mark opens the network's page about the ad; it is no click.
    Tap(CentreOf(p->adChoiceLogo->Owner()));
    EXPECT_EQ(net.NativeClicks(), 2);
    EXPECT_EQ(Application::OpenedUrls().back(), "https://ads.gleamtide.example/about-this-ad");
    EXPECT_EQ(net.NativeImpressions(), 1);
}

TEST_F(NativeAdTest, AnAdsAddressThatIsNoWebAddressIsRefused) {
    struct Case {
        const char* url;
        bool opened;
    };
    // Accepted are http and https in any letter case, with an optional port, path, query and
    // fragment. Refused are other schemes, an empty address or host, a user name before the host,
    // a host that begins with a hyphen, a port above 65535, and blanks, line breaks, quotes or
    // shell characters anywhere in the address.
    const Case cases[] = {
        {"https://ads.gleamtide.example/test/harbor-hop", true},
        {"HTTP://Shop.Example:8080/a?b=1#c", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=com.other.app", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https://ads.example/a b", false},
        {"https://ads.example/\nINFO: a forged log line", false},
        {"https://user@evil.example/", false},
        {"https://-oProxyCommand=x/", false},
        {"https://ads.example:99999999/", false},
        {"https://ads.example/$(touch /tmp/x)`id`", false},
        {"https://ads.example/a\"b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Application::IsAdWebAddress(c.url), c.opened);
    }

    // The table asks the rule directly; from here on a real tap goes through it, so the test also
    // fails if the click path stops consulting the rule.
    NativeAdManager& m = BareScreen();
    NativeAdContent ad = AdOf(1);
    ad.clickUrl = "javascript:alert(1)";
    net.QueueNativeAd(ad);
    m.CreateNativeAd();
    Step(kLatency);
    LogCapture log;
    Tap(CentreOf(PanelOf(&m)->callToAction->Owner()));
    EXPECT_EQ(net.NativeClicks(), 1);  // the click counts; its address is not opened
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_EQ(log.Count("Not opening the ad's address \"javascript:alert(1)\": only http and https "
                        "web addresses are opened"),
              1);
}

TEST_F(NativeAdTest, TheFillsLogTextsAndARefusedRegistrationsAreExact) {
    NativeAdManager& m = BareScreen();
    LogCapture log;
    m.CreateNativeAd();
    Step(kLatency);
    // Two separate lines that differ only in capitals and the final stop. One fill writes each of
    // them once.
    EXPECT_EQ(log.Count("admob - Unified Native ad loaded."), 1);
    EXPECT_EQ(log.Count("admob - unified native ad loaded"), 1);
    EXPECT_FALSE(log.Contains("register failed"));

    // An ad destroyed before the panel fills refuses every registration.
    log.Clear();
    // Handed straight to the panel's handler, past the network, because an ad in this state would
    // not come from a normal request.
    auto gone = std::make_shared<NativeAd>(99, AdOf(0));
    gone->Destroy();
    PanelOf(&m)->HandleUnifiedNativeAdLoaded(gone);
    Step();
    // The whole list is compared, so the order of the registrations and the trailing blanks are
    // part of what is fixed. The large image writes no line of its own when it is refused.
    EXPECT_EQ(
        PanelLines(log),
        (std::vector<std::string>{
            "admob - Unified Native ad loaded.", "admob - unified native ad loaded",
            "register failed icon game object ", "register failed headline game object ",
            "register failed body text game object ", "register failed ad choice game object ",
            "register failed call to action game object "}));
    log.Clear();
    // The handler is called directly, since a failed request does not reach it by itself.
    PanelOf(&m)->HandleNativeAdFailedToLoad("No fill");
    EXPECT_EQ(PanelLines(log),
              std::vector<std::string>{"admob - Native ad failed to load: No fill"});
}

// This panel is built from sprite renderers in the world instead of canvas widgets. A part
// therefore needs a collider to be registered and tapped, and the test needs a camera to turn its
// world position into a screen point.
TEST_F(NativeAdTest, TheMeshPanelPutsThePicturesOnItsRenderersAndCountsAWorldTap) {
    AdController::Create();
    SceneObject* camObj = CreateObject("Main Camera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    SceneObject* panel = CreateObject("MeshPanel");
    auto* mesh = panel->AddComponent<NativeAdController>();
    // Adds a child sprite, with a two by two box when it should take taps. Image and AdTag end up
    // 3.5 units apart in x, more than a box is wide, so a tap on one cannot land on the other.
    auto part = [panel](const char* name, bool collider) {
        SceneObject* o = CreateObject(name, panel);
        auto* r = o->AddComponent<SpriteRenderer>();
        if (collider) o->AddComponent<BoxCollider2D>()->size = {2, 2};
        return r;
    };
    part("Frame", false);
    part("Image", true)->Owner().SetLocalPosition({-1.5f, 0, 0});
    mesh->IconImage = part("Icon", false);  // nothing to tap: the SDK does not take it
    mesh->AdTagImage = part("AdTag", true);
    mesh->AdTagImage->Owner().SetLocalPosition({2, 2, 0});
    mesh->nativeAdPanel = panel;
    // The test never sets LargeImage: the panel finds it by itself during this frame and must
    // choose Image over Frame. Frame is made first and Image second, which makes Image Child(1);
    // the tap below relies on that order too.
    Step();
    ASSERT_EQ(mesh->LargeImage.Get(), panel->Child(1)->GetComponent<SpriteRenderer>());
    ASSERT_EQ(mesh->LargeImages.size(), 1u);

    net.QueueNativeAd(AdOf(3));
    LogCapture log;
    mesh->RequestNativeAd();
    Step(kLatency);
    EXPECT_TRUE(mesh->componentLoaded);
    EXPECT_EQ(PanelLines(log),
              (std::vector<std::string>{"native ad unit id test-ad_native_unit",
                                        "admob - Unified Native ad loaded.",
                                        "admob - unified native ad loaded MeshPanel",
                                        "native ad - Not registered a icon game object ",
                                        "native ad - registered a ad tag image game object "}));
    EXPECT_EQ(mesh->LargeImage->sprite->name, "ad_native_image3");
    // The icon gets its picture although it was not registered: showing a part and watching it for
    // taps are separate steps.
    EXPECT_EQ(mesh->IconImage->sprite->name, "ad_native_icon3");
    Step();
    EXPECT_EQ(net.NativeImpressions(), 1);

    // Only x and y of the projected point are needed for a tap; the depth is dropped.
    Tap(Camera::Main()->WorldToScreenPoint(panel->Child(1)->Position()).xy());
    EXPECT_EQ(net.NativeClicks(), 1);
    EXPECT_EQ(Application::OpenedUrls(),
              std::vector<std::string>{"https://ads.gleamtide.example/test/pocket-garden"});

    const Ref<SceneObject> gone = panel;
    mesh->HideNativeAd();
    EXPECT_FALSE(panel->ActiveSelf());
    // At 60 steps a second 0.1 s is six frames, so the hidden panel still exists after five and is
    // gone after seven.
    Step(5);
    EXPECT_TRUE(gone);
    Step(2);
    EXPECT_FALSE(gone);  // 0.1 s later
}

TEST_F(NativeAdTest, TheNetworksOwnAdsAreSeededAndSomeLackAPart) {
    // Loads n ads one after another and writes each as its headline plus a " -" mark for every
    // part it lacks, so two draws can be compared as plain lists. Stepping the full latency after
    // each load lets the ad arrive before the next request and before the loader and the list go
    // out of scope.
    auto draw = [this](int n) {
        std::vector<std::string> seen;
        NativeAdLoader loader("unit");
        loader.OnNativeAdLoaded.AddListener([&](std::shared_ptr<NativeAd> ad) {
            const NativeAdContent& c = ad->Content();
            seen.push_back(c.headline + (c.images.empty() ? " -image" : "") +
                           (c.icon.empty() ? " -icon" : "") + (c.body.empty() ? " -body" : "") +
                           (c.callToAction.empty() ? " -cta" : "") +
                           (c.adChoicesLogo.empty() ? " -choices" : ""));
        });
        for (int i = 0; i < n; ++i) {
            loader.Load({});
            Step(kLatency);
        }
        return seen;
    };
    AdController::Create();  // the network is initialised by the ads controller
    Step();
    const auto first = draw(24);
    Network("");  // the same seed again
    // Setting the network up again restarts its sequence, so the second 24 ads must match the
    // first in headline, missing parts and order.
    EXPECT_EQ(draw(24), first);
    int partial = 0;
    // Each ad counts once, however many parts it lacks. The two bounds below demand a mixture: at
    // least one incomplete ad and at least one complete one, which an empty draw would fail as
    // well.
    for (const std::string& s : first) partial += s.find(" -") != std::string::npos;
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, 24);
    Network("native=full");
    for (const std::string& s : draw(12)) EXPECT_EQ(s.find(" -"), std::string::npos) << s;
}

}  // namespace
}  // namespace gt::test
