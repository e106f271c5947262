#pragma once
// A short notice at the bottom of the screen: a title ("Copied") and one line of detail
// beside a small picture. It rises in, stays about two seconds and fades out, in real
// frames, so a paused game shows it too. One shows at a time: a new notice replaces the
// one on screen. It sits on a canvas of its own above the game's screens, takes no
// presses and outlasts a scene load, so it can be shown from any scene.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace gt {

class Graphic;
class UIText;

class Toast : public Behaviour {
public:
    static constexpr int kSortOrder = 900;  // above the game's canvases, under the test ads
    static constexpr int kFadeInFrames = 10;
    static constexpr int kHoldFrames = 120;
    static constexpr int kFadeOutFrames = 30;
    static constexpr int kLifeFrames = kFadeInFrames + kHoldFrames + kFadeOutFrames;

    // Shows a notice; `icon` names a sprite (none drawn when it does not exist). Null when
    // there is no scene to show it in.
    static Toast* Show(const std::string& title, const std::string& detail,
                       const std::string& icon = "");
    // The notice on screen, or null.
    static Toast* Current() { return current_; }

    std::string Title() const;
    std::string Detail() const;
    // 0 (invisible) to 1.
    float Opacity() const { return opacity_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Faded {
        Ref<Graphic> graphic;
        float alpha;
    };
    void Apply();
    static inline Toast* current_ = nullptr;
    std::vector<Faded> graphics_;
    Ref<UIText> title_;
    Ref<UIText> detail_;
    Ref<SceneObject> panel_;
    int age_ = 0;
    float opacity_ = 0;
};

}  // namespace gt
