/*
 * Builds native ad contents from a fixed table of made-up creatives. Creative picks a row by index
 * and adds the picture names and links, and Without takes such a content and empties one part of
 * it. Neither keeps any state, so the same index gives the same ad each time.
 */
#include "platform/device/TestNativeAds.h"

#include <array>

namespace gt::test_native_ads {
namespace {
struct Creative_ {
    const char* headline;
    const char* body;
    const char* callToAction;
    const char* advertiser;
    const char* page;
};

// A row's position is also the number in its picture names, so moving a row pairs its texts with
// other pictures.
constexpr std::array<Creative_, 4> kCreatives{{
    {"Harbor Hop", "Sail a tiny boat through 200 island puzzles.", "Install", "Harbor Hop Games",
     "harbor-hop"},
    {"Moonbake Cafe", "Bake, decorate and serve cosy treats to sleepy guests.", "Play now",
     "Moonbake Studio", "moonbake"},
    {"Rainy Day Radio", "Soft music for quiet evenings. Free all month.", "Listen",
     "Rainy Day Audio", "rainy-day-radio"},
    {"Pocket Garden", "Grow a window garden and watch it bloom each day.", "Get it",
     "Pocket Garden Ltd", "pocket-garden"},
}};

constexpr const char* kPages = "https://ads.gleamtide.example/test/";
}  // namespace

int Count() {
    return static_cast<int>(kCreatives.size());
}

NativeAdContent Creative(int index) {
    // The index wraps round the table: 5 gives row 1, with ad_native_image1 and ad_native_icon1. A
    // negative index lands in the table too, as -1 gives row 3.
    const Creative_& c = kCreatives[static_cast<size_t>(index) % kCreatives.size()];
    const std::string n = std::to_string(static_cast<size_t>(index) % kCreatives.size());
    NativeAdContent ad;
    ad.headline = c.headline;
    ad.body = c.body;
    ad.callToAction = c.callToAction;
    ad.advertiser = c.advertiser;
    ad.images = {"ad_native_image" + n};
    ad.icon = "ad_native_icon" + n;
    ad.adChoicesLogo = "ad_choices";
    ad.clickUrl = std::string(kPages) + c.page;
    ad.adChoicesUrl = "https://ads.gleamtide.example/about-this-ad";
    return ad;
}

// The content is taken by value, so the caller's own copy stays whole.
NativeAdContent Without(NativeAdContent ad, Missing part) {
    switch (part) {
        case Missing::Image:
            ad.images.clear();
            break;
        case Missing::Icon:
            ad.icon.clear();
            break;
        case Missing::Body:
            ad.body.clear();
            break;
        case Missing::CallToAction:
            ad.callToAction.clear();
            break;
        case Missing::AdChoices:
            ad.adChoicesLogo.clear();
            break;
    }
    return ad;
}

}  // namespace gt::test_native_ads
