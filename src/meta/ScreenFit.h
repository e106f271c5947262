#pragma once
// The quantities the screen-fitting behaviours share, from the game view's size in pixels
// (W x H): the tall-screen test, baseRatio (reference width / reference height x H) and
// percentScale (W / baseRatio: 1 on a 3 : 5 screen, less on taller ones), and the camera
// fix for tall screens.
namespace gt {

class ScreenFit {
public:
    static constexpr float kReferenceWidth = 480;
    static constexpr float kReferenceHeight = 800;
    // The main camera's aspect on screens twice as tall as wide or taller.
    static constexpr float kTallCameraAspect = 0.4864865f;

    // H / W in single precision, rounded to two decimals with midpoints to even.
    static float RoundedHeightOverWidth(float w, float h);
    static bool IsTall(float w, float h);
    static bool IsTall();  // the game view's
    static float BaseRatio(float baseWidth, float baseHeight, float h);
    static float PercentScale(float w, float baseRatio);
    // percentScale of the game view for the 480 x 800 reference.
    static float PercentScale();

    // The wake step of the home, loading, map and play scenes' holders: on a tall screen
    // the main camera's aspect is forced to kTallCameraAspect; otherwise nothing changes.
    static void ApplyTallScreenCameraFix();
    // The aspect the main camera has once the fix ran on this screen, for the scene
    // builders that lay the world out before anything wakes.
    static float CameraAspect();
};

}  // namespace gt
