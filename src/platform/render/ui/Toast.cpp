#include "platform/render/ui/Toast.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Graphic.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {

// Above the play screen's bottom strip and the banner under it.
constexpr Vec2 kPanelAt{0, 190};
constexpr Vec2 kPanelSize{420, 80};  // the least size: a title and one line
constexpr float kPad = 12;
constexpr float kTitleHeight = 32;
constexpr float kLineHeight = 20;
constexpr float kRise = 14;  // reference pixels risen while fading in

SceneObject* Box(const char* name, SceneObject* parent, Vec2 at, Vec2 size, Vec2 anchor) {
    SceneObject* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->size = size;
    rt->anchor = anchor;
    rt->SetAnchoredPosition(at);
    return o;
}

UIText* Line(const char* name, SceneObject* parent, const std::string& text, float size, Vec2 at,
             Vec2 box, bool bold) {
    auto* t = Box(name, parent, at, box, {0.5f, 0.5f})->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->alignment = TextAlign::Left;
    t->shadowOffset = {0, -1.5f};
    return t;
}

}  // namespace

Toast* Toast::Show(const std::string& title, const std::string& detail, const std::string& icon) {
    if (!Engine::Current()) return nullptr;
    if (current_) {
        // Hidden at once: the old notice would otherwise stand under the new one until
        // the end of the frame removes it.
        current_->Owner().SetActive(false);
        Destroy(&current_->Owner());
        current_ = nullptr;
    }
    SceneObject* root = CreateObject("Toast");
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    root->AddComponent<RectTransform>()->fillParent = true;
    DontDestroyOnLoad(root);

    SceneObject* panel = Box("Panel", root, kPanelAt, kPanelSize, {0.5f, 0});
    // Made when it shows, so it fits the screen of the moment: on a screen narrower than
    // the reference it shrinks evenly to its width.
    const float fit = std::min(1.f, Canvas::ReferenceRect().w / Canvas::kReferenceWidth);
    panel->SetLocalScale({fit, fit, 1});
    auto* back = panel->AddComponent<UIImage>();
    if (Sprites::Has("notice_toast")) {
        back->sprite = Sprites::Get("notice_toast");
        back->type = UIImage::Type::Sliced;
    } else {
        back->sprite = Sprites::Get("builtin/roundrect");
        back->type = UIImage::Type::Sliced;
        back->color = Color(0.04f, 0.06f, 0.18f, 0.92f);
    }
    back->raycastTarget = false;

    const bool hasIcon = !icon.empty() && Sprites::Has(icon);
    const float textX = hasIcon ? 36 : 0;
    const float textW = kPanelSize.x - (hasIcon ? 112 : 40);
    auto* toast = root->AddComponent<Toast>();
    toast->panel_ = panel;
    toast->graphics_.push_back({back, back->color.a});
    if (hasIcon) {
        auto* img = Box("Icon", panel, {-kPanelSize.x / 2 + 44, 0}, {56, 56}, {0.5f, 0.5f})
                        ->AddComponent<UIImage>();
        img->sprite = Sprites::Get(icon);
        img->raycastTarget = false;
        toast->graphics_.push_back({img, 1});
    }
    // The panel grows to the detail's lines (a saved file's path may take two or three).
    UIText* body = Line("Detail", panel, detail, 15, {textX, 0}, {textW, 20}, false);
    const float detailH = std::max(kLineHeight, body->PreferredSize().y);
    const float panelH = std::max(kPanelSize.y, kPad * 2 + kTitleHeight + detailH);
    panel->GetComponent<RectTransform>()->size = {kPanelSize.x, panelH};
    body->GetRectTransform()->size = {textW, detailH};
    body->GetRectTransform()->SetAnchoredPosition(
        {textX, panelH / 2 - kPad - kTitleHeight - detailH / 2});
    UIText* head = Line("Title", panel, title, 26, {textX, panelH / 2 - kPad - kTitleHeight / 2},
                        {textW, kTitleHeight}, true);
    body->color = Color::RGB(196, 226, 255);
    toast->title_ = head;
    toast->detail_ = body;
    toast->graphics_.push_back({head, 1});
    toast->graphics_.push_back({body, 1});
    toast->Apply();
    current_ = toast;
    return toast;
}

std::string Toast::Title() const {
    return title_ ? title_->text : std::string();
}
std::string Toast::Detail() const {
    return detail_ ? detail_->text : std::string();
}

void Toast::Update() {
    // Counted in frames, not game time: a notice shown over a paused game fades as well.
    ++age_;
    Apply();
    if (age_ >= kLifeFrames) Destroy(&Owner());
}

void Toast::Apply() {
    const float in = std::min(1.f, static_cast<float>(age_) / kFadeInFrames);
    const int outStart = kFadeInFrames + kHoldFrames;
    const float out =
        age_ <= outStart ? 1.f : std::max(0.f, 1 - float(age_ - outStart) / kFadeOutFrames);
    opacity_ = std::min(in, out);
    for (Faded& f : graphics_) {
        if (f.graphic) f.graphic->color.a = f.alpha * opacity_;
    }
    if (panel_) {
        const float eased = 1 - (1 - in) * (1 - in);
        panel_->GetComponent<RectTransform>()->SetAnchoredPosition(
            {kPanelAt.x, kPanelAt.y - kRise * (1 - eased)});
    }
}

void Toast::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

}  // namespace gt
