#pragma once
// The desktop test network's native ads: made-up advertisers whose pictures artgen paints
// ("ad_native_image0".., "ad_native_icon0".., "ad_choices"). A creative can be sent
// without one of its optional parts, as real ads come: the panels must cope.
#include "platform/device/AdTypes.h"

namespace gt::test_native_ads {

int Count();
NativeAdContent Creative(int index);

enum class Missing { Image, Icon, Body, CallToAction, AdChoices };
constexpr int kMissingKinds = 5;
NativeAdContent Without(NativeAdContent ad, Missing part);

}  // namespace gt::test_native_ads
