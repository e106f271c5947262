#pragma once
// The native-ad card of the game's screens and the managers that put it beside the
// map's level pop-up and the play scene's pause and result panels. The card is 440 × 150
// reference pixels: the ad's image on the left with the "Ad" badge on its corner, the
// icon and headline, the body and the call-to-action button on the right, the ad-choices
// mark in the top-right corner. Its parts hang from the card's edges, so a screen that
// gives it another size keeps them in place.
#include "monetization/NativeAdManager.h"
#include "platform/scene/Template.h"

namespace gt {

class SceneObject;

namespace native_ad_panel {

constexpr float kWidth = 440;
constexpr float kHeight = 150;

// The template every manager copies. Built in this one function, so that a behaviour
// every panel needs goes on in one place.
Template NativeAdPanelTemplate();

// A screen's manager: a layer that fills `canvas`, drawn above what `canvas` already
// holds, which carries the manager and holds its panels.
NativeAdManager* MakeManager(SceneObject* canvas, const NativeAdBluePrint& bluePrint);

// Where the screens put the card: under the map's level pop-up, and at the foot of the
// play screen, under the pause and result panels and above the banner.
NativeAdBluePrint UnderLevelPopup();
NativeAdBluePrint UnderPlayPanels();

}  // namespace native_ad_panel
}  // namespace gt
