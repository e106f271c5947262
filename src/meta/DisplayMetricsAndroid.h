#pragma once
// The device's display metrics as Android reports them, read once when first asked for.
// Only a phone has them: everywhere else every value is 0. Nothing in the game depends on
// them yet; they are here for layouts that will want the screen's density.
namespace gt {

class DisplayMetricsAndroid {
public:
    static float Density();
    static int DensityDPI();
    static int HeightPixels();
    static int WidthPixels();
    static float ScaledDensity();
    static float XDPI();
    static float YDPI();

private:
    struct Values {
        float density = 0;
        int densityDpi = 0;
        int heightPixels = 0;
        int widthPixels = 0;
        float scaledDensity = 0;
        float xdpi = 0;
        float ydpi = 0;
    };
    static const Values& Read();
};

}  // namespace gt
