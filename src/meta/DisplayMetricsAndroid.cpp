/*
 * Asks Android for the screen's metrics through the Java bridge on the first getter call and
 * answers later calls from that one stored copy, so a change of screen during the run does not
 * show.
 */
#include "meta/DisplayMetricsAndroid.h"

#include "platform/device/AndroidBridge.h"

namespace gt {

namespace {

#if defined(__ANDROID__)
constexpr bool kOnAndroid = true;
#else
constexpr bool kOnAndroid = false;
#endif

}  // namespace

const DisplayMetricsAndroid::Values& DisplayMetricsAndroid::Read() {
    // The lambda runs once, on the first call, and each early return inside it fixes the zero
    // defaults for the rest of the run.
    static const Values values = [] {
        Values v;
        // An ordinary test rather than an #if, so the bridge code below is still compiled on other
        // platforms.
        if (!kOnAndroid) return v;
        JavaObject metrics("android.util.DisplayMetrics");
        JavaObject display = AndroidBridge::CurrentActivity()
                                 .Call("getWindowManager")
                                 .AsObject()
                                 .Call("getDefaultDisplay")
                                 .AsObject();
        if (!display || !metrics) return v;
        // getMetrics fills the object it is given and returns nothing, so the fields are read only
        // after it.
        display.Call("getMetrics", {metrics});
        v.density = metrics.Get("density").AsFloat();
        v.densityDpi = metrics.Get("densityDpi").AsInt();
        v.heightPixels = metrics.Get("heightPixels").AsInt();
        v.widthPixels = metrics.Get("widthPixels").AsInt();
        v.scaledDensity = metrics.Get("scaledDensity").AsFloat();
        v.xdpi = metrics.Get("xdpi").AsFloat();
        v.ydpi = metrics.Get("ydpi").AsFloat();
        return v;
    }();
    return values;
}

float DisplayMetricsAndroid::Density() {
    return Read().density;
}
int DisplayMetricsAndroid::DensityDPI() {
    return Read().densityDpi;
}
int DisplayMetricsAndroid::HeightPixels() {
    return Read().heightPixels;
}
int DisplayMetricsAndroid::WidthPixels() {
    return Read().widthPixels;
}
float DisplayMetricsAndroid::ScaledDensity() {
    return Read().scaledDensity;
}
float DisplayMetricsAndroid::XDPI() {
    return Read().xdpi;
}
float DisplayMetricsAndroid::YDPI() {
    return Read().ydpi;
}

}  // namespace gt
