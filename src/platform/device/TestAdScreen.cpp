#include "platform/device/TestAdScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprites.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
SceneObject* Box(const char* name, SceneObject* parent, Vec2 at, Vec2 size, Vec2 anchor) {
    SceneObject* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->size = size;
    rt->anchor = anchor;
    rt->SetAnchoredPosition(at);
    return o;
}
UIImage* Picture(const char* name, SceneObject* parent, const char* sprite, Vec2 at, Vec2 size,
                 Vec2 anchor = {0.5f, 0.5f}) {
    auto* img = Box(name, parent, at, size, anchor)->AddComponent<UIImage>();
    if (Sprites::Has(sprite)) img->sprite = Sprites::Get(sprite);
    return img;
}
UIText* Label(const char* name, SceneObject* parent, const std::string& text, float size, Vec2 at,
              Vec2 box, Vec2 anchor = {0.5f, 0.5f}) {
    auto* t = Box(name, parent, at, box, anchor)->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->raycastTarget = false;
    return t;
}
}  // namespace

SceneObject* TestAdScreen::Root() {
    if (root_) return root_.Get();
    SceneObject* o = CreateObject("TestAds");
    o->AddComponent<Canvas>()->sortOrder = kSortOrder;
    o->AddComponent<RectTransform>()->fillParent = true;
    DontDestroyOnLoad(o);
    root_ = o;
    return o;
}

void TestAdScreen::ShowBanner(int id, std::function<void()> tapped) {
    if (banners_.count(id) && banners_[id]) return;
    UIImage* strip = Picture("TestBanner", Root(), "ad_banner", {0, kBannerHeight / 2},
                             {480, kBannerHeight}, {0.5f, 0});
    if (!strip->sprite) strip->color = Color::RGB(240, 240, 232);
    // A banner spans the screen's width, whatever its shape.
    strip->Owner().GetComponent<RectTransform>()->fillWidth = true;
    auto* button = strip->Owner().AddComponent<Button>();
    button->onClick.AddListener(std::move(tapped));
    UIText* text = Label("Text", &strip->Owner(), "TEST AD  -  banner from the test ad network", 14,
                         {0, 0}, {470, kBannerHeight});
    text->color = Color::RGB(40, 44, 70);
    // On a narrower screen the line shrinks with it, clear of the badge at the left.
    const float fit = std::min(1.f, Canvas::ReferenceRect().w / Canvas::kReferenceWidth);
    text->Owner().SetLocalScale({fit, fit, 1});
    banners_[id] = &strip->Owner();
}

void TestAdScreen::RemoveBanner(int id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    if (it->second) Destroy(it->second.Get());
    banners_.erase(it);
}

std::vector<int> TestAdScreen::Banners() const {
    std::vector<int> ids;
    for (const auto& [id, strip] : banners_) {
        if (strip) ids.push_back(id);
    }
    return ids;
}

void TestAdScreen::ShowFullScreen(AdFormat format, std::function<void()> close) {
    HideFullScreen();
    SceneObject* page = CreateObject("TestFullScreenAd", Root());
    page->AddComponent<RectTransform>()->fillParent = true;
    // The backdrop (a soft field and the frame round the title) spans the screen; the
    // texts are laid out for 480 x 800 and shrink evenly to a narrower screen's width, so
    // they stay whole and inside the frame. The page is made when it shows, so it always
    // fits the screen of the moment.
    auto* back = page->AddComponent<UIImage>();
    if (Sprites::Has("ad_fullscreen"))
        back->sprite = Sprites::Get("ad_fullscreen");
    else
        back->color = Color::RGB(24, 30, 58);
    const float fit = std::min(1.f, Canvas::ReferenceRect().w / Canvas::kReferenceWidth);
    // Shrunk about the middle of the frame round the title (100 px above the centre).
    constexpr Vec2 kFrameCentre{0.5f, 0.625f};
    SceneObject* content = Box("Content", page, {0, 0}, {480, 800}, kFrameCentre);
    content->GetComponent<RectTransform>()->pivot = kFrameCentre;
    content->SetLocalScale({fit, fit, 1});
    Label("Title", content, "Test Ad", 52, {0, 140}, {440, 80});
    const bool reward = format == AdFormat::RewardInterstitial || format == AdFormat::RewardedVideo;
    Label("Kind", content, reward ? "reward after closing" : "interstitial", 26, {0, 70},
          {440, 40});
    Label("Note", content, "A full-screen ad from the test network", 16, {0, 10}, {370, 40});
    countdown_ = Label("Countdown", page, "", 20, {-70, -36}, {130, 40}, {1, 1});
    UIImage* x = Picture("Close", page, "ad_close", {-36, -36}, {56, 56}, {1, 1});
    x->Owner().AddComponent<Button>()->onClick.AddListener(std::move(close));
    x->Owner().SetActive(false);
    close_ = &x->Owner();
    page_ = page;
}

void TestAdScreen::SetCountdown(double secondsLeft) {
    const bool done = secondsLeft <= 1e-9;
    if (countdown_) {
        countdown_->text =
            done ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    }
    SetActive(close_, done);
}

void TestAdScreen::HideFullScreen() {
    if (page_) Destroy(page_.Get());
    page_ = nullptr;
    countdown_ = nullptr;
    close_ = nullptr;
}

}  // namespace gt
