#pragma once
// The sprite families artgen draws, each registering its sprites in the catalog, and the
// few painters that one family lends another (a gem inside a booster icon, a star badge).
#include "Canvas.h"
#include "SpriteCatalog.h"

namespace artgen {

void AddGemSprites(SpriteCatalog& catalog);
void AddCellSprites(SpriteCatalog& catalog);
void AddEffectSprites(SpriteCatalog& catalog);
void AddUiSprites(SpriteCatalog& catalog);
void AddMapSprites(SpriteCatalog& catalog);
void AddBackgroundSprites(SpriteCatalog& catalog);
void AddCharacterSprites(SpriteCatalog& catalog);
void AddHeroSprites(SpriteCatalog& catalog);
void AddBossSprites(SpriteCatalog& catalog);
void AddAdSprites(SpriteCatalog& catalog);
// Part of the ad family: the native-ad card and the native test ads' pictures.
void AddNativeAdSprites(SpriteCatalog& catalog);
void AddShareSprites(SpriteCatalog& catalog);
// The play header's pieces beyond its band (Header.cpp): the clock's plate.
void AddHeaderSprites(SpriteCatalog& catalog);

constexpr int kGemTypes = 7;
enum class Power { Bomb, Row, Col, Time };

// A 128 × 128 jewel of type 0..6.
Canvas DrawGem(int type);
// The rainbow multicolour orb and the golden star jewel, 128 × 128.
Canvas DrawMultiGem();
Canvas DrawStarGem();
// A 128 × 128 transparent overlay showing a power, drawn over any jewel.
Canvas DrawPowerOverlay(Power power);
// A faceted five-point star (bevelled like a cut stone), gold unless told otherwise.
void PaintFacetStar(Canvas& c, V2 centre, float outer, float inner, Rgba dark, Rgba mid, Rgba light,
                    float outline = 3);
// The play header (480 x 170): its wave-edged band with the score and clock recesses; the
// ordinary header adds the clock socket, the boss header a window onto the boss's stage.
float HeaderEdgeY(float x);
void PaintHeaderBand(Canvas& c);
// Small clock face with hands at ten past ten (time jewels, the time booster, effects).
void PaintClock(Canvas& c, V2 centre, float radius);

}  // namespace artgen
