#include "scenes/NativeAdPanel.h"

#include "monetization/NativeAdUICanvas.h"
#include "platform/scene/Scene.h"
#include "scenes/UiBuild.h"

namespace gt::native_ad_panel {
namespace {

constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kLeft{0, 0.5f};

constexpr float kPad = 10;
constexpr Vec2 kImageSize{172, 129};                 // the ads' 4:3 pictures
constexpr float kColumn = kPad + kImageSize.x + 12;  // where the texts begin
constexpr float kBesideBadge = 52;                   // ... on a card without an image

// Places a part by its corner nearest the card's `corner`, `at` from that corner.
RectTransform* Hang(SceneObject* part, Vec2 corner) {
    auto* rt = part->GetComponent<RectTransform>();
    rt->anchor = corner;
    rt->pivot = corner;
    return rt;
}

UIText* CardText(const std::string& name, SceneObject* card, float size, Vec2 at, Vec2 box,
                 Color color, bool bold) {
    UIText* t = ui::MakeText(name, card, "", size, at, box, kTopLeft);
    Hang(&t->Owner(), kTopLeft);
    t->bold = bold;
    t->color = color;
    t->shadowOffset = {0, 0};  // print on paper, not a label over art
    t->alignment = TextAlign::Left;
    t->verticalAlignment = TextVAlign::Top;
    return t;
}

// Closes the gaps of the parts an ad lacks: without an image the texts take the card's
// width, without an icon the headline starts where the icon would be. The panel decides
// what shows; this only moves the rest, in the same frame.
class CardLayout : public Behaviour {
public:
    Ref<NativeAdUICanvas> panel;

    void Update() override {
        const NativeAdUICanvas* p = panel.Get();
        if (!p || !p->card || !p->card->ActiveSelf()) return;
        const bool image = p->largeImage && p->largeImage->Owner().ActiveSelf();
        const bool icon = p->iconImage && p->iconImage->Owner().ActiveSelf();
        const int state = (image ? 1 : 0) + (icon ? 2 : 0);
        if (state == state_) return;
        state_ = state;
        const float left = image ? kColumn : kBesideBadge;
        const float headline = icon ? left + 52 : left;
        Place(p->iconImage.Get(), left, 44);
        Place(p->headlineText.Get(), headline, kWidth - headline - 30);
        Place(p->bodyText.Get(), left, kWidth - left - kPad);
    }

private:
    template <class W>
    static void Place(W* widget, float x, float width) {
        if (!widget) return;
        auto* rt = widget->Owner().template GetComponent<RectTransform>();
        rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        rt->size.x = width;
    }
    int state_ = -1;
};

void BuildCard(SceneObject& root, NativeAdUICanvas& panel) {
    UIImage* face = ui::MakeImage("Card", &root, "native_ad_card", {0, 0}, {kWidth, kHeight});
    face->Owner().GetComponent<RectTransform>()->fillParent = true;
    SceneObject* card = &face->Owner();
    panel.card = card;

    UIImage* image = ui::MakeImage("LargeImage", card, "", {kPad, 0}, kImageSize, kLeft);
    Hang(&image->Owner(), kLeft);
    panel.largeImage = image;

    UIImage* badge = ui::MakeImage("AdBadge", card, "native_ad_badge", {kPad - 2, -kPad + 2},
                                   {34, 20}, kTopLeft);
    Hang(&badge->Owner(), kTopLeft);
    badge->raycastTarget = false;
    UIText* word = ui::MakeText("Text", &badge->Owner(), "Ad", 13, {0, 1}, {34, 20});
    word->color = Color::RGB(90, 40, 0);
    word->shadowOffset = {0, 0};
    panel.AdtypeLogo = &badge->Owner();

    UIImage* icon = ui::MakeImage("Icon", card, "", {kColumn, -14}, {44, 44}, kTopLeft);
    Hang(&icon->Owner(), kTopLeft);
    panel.iconImage = icon;
    panel.headlineText = CardText("Headline", card, 19, {kColumn + 52, -14},
                                  {kWidth - kColumn - 52 - 30, 44}, Color::RGB(27, 34, 80), true);
    panel.headlineText->verticalAlignment = TextVAlign::Middle;
    panel.bodyText = CardText("Body", card, 14, {kColumn, -64}, {kWidth - kColumn - kPad, 36},
                              Color::RGB(74, 80, 112), false);

    UIImage* choices = ui::MakeImage("AdChoices", card, "", {-7, -7}, {20, 20}, kTopRight);
    Hang(&choices->Owner(), kTopRight);
    panel.adChoiceLogo = choices;

    // The button is the advertiser's: the ads SDK hears its click, the game does not.
    UIImage* ctaFace =
        ui::MakeImage("CallToAction", card, "native_ad_button", {-kPad - 2, 10}, {132, 40});
    Hang(&ctaFace->Owner(), kBottomRight);
    auto* cta = ctaFace->Owner().AddComponent<Button>();
    UIText* label = ui::MakeText("Label", &cta->Owner(), "", 17, {0, 1}, {124, 36});
    label->shadowOffset = {0, -1};
    label->shadowColor = {0, 0, 0.2f, 0.35f};
    panel.callToAction = cta;

    // Only what the ad brings is shown; until it comes the card stays away.
    for (SceneObject* part : {&image->Owner(), &icon->Owner(), &panel.headlineText->Owner(),
                              &panel.bodyText->Owner(), &choices->Owner(), &cta->Owner()}) {
        part->SetActive(false);
    }
    card->SetActive(false);
}

}  // namespace

Template NativeAdPanelTemplate() {
    return Template("NativeAdPanel", [](SceneObject& root) {
        root.AddComponent<RectTransform>()->size = {kWidth, kHeight};
        auto* panel = root.AddComponent<NativeAdUICanvas>();
        BuildCard(root, *panel);
        root.AddComponent<CardLayout>()->panel = panel;
    });
}

NativeAdManager* MakeManager(SceneObject* canvas, const NativeAdBluePrint& bluePrint) {
    // The card holds text and an icon, so on a narrow screen it shrinks evenly about the
    // bottom edge it stands on rather than being squeezed sideways.
    SceneObject* layer = ui::FitFrame("NativeAdParent", canvas, {0.5f, 0});
    auto* manager = layer->AddComponent<NativeAdManager>();
    manager->panelParent = layer;
    manager->panelTemplate = NativeAdPanelTemplate();
    manager->bluePrint = bluePrint;
    return manager;
}

NativeAdBluePrint UnderLevelPopup() {
    NativeAdBluePrint bp;
    bp.anchorMin = bp.anchorMax = {0.5f, 0};
    bp.pivot = {0.5f, 0};
    bp.anchoredPosition = {0, 16};
    bp.sizeDelta = {kWidth, kHeight};
    return bp;
}

NativeAdBluePrint UnderPlayPanels() {
    NativeAdBluePrint bp = UnderLevelPopup();
    bp.anchoredPosition = {0, 44};  // clear of the 32-pixel banner
    return bp;
}

}  // namespace gt::native_ad_panel
