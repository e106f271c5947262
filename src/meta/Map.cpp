/*
 * Dresses a level button from its record and turns a press on it into the level's pop-up.
 * SetMapInfo asks MapSprite for each picture and hands it to SetSprite, which puts it on one of
 * the button's children. OnMouseDown and OnMouseUp work as a pair through CameraMovement's shared
 * flags: the press clears movement, and the release opens the pop-up only if movement is still
 * false.
 */
#include "meta/Map.h"

#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/SoundController.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"

namespace gt {
namespace {
constexpr const char* kDefaultSprites[] = {"map_button_locked", "map_button_open",
                                           "map_button_current", "map_star_full", "map_star_empty"};

// Prefers the DataLoader's picture and falls back to the built-in name when there is no DataLoader
// or its list is too short. The index must stay within 0..4, the size of kDefaultSprites.
SpriteRef MapSprite(int index) {
    const DataLoader* data = DataLoader::Data;
    if (data && index < static_cast<int>(data->MapSprite.size()))
        return data->MapSprite[static_cast<size_t>(index)];
    return Sprites::Get(kDefaultSprites[index]);
}

void SetSprite(SceneObject& button, int child, SpriteRef sprite) {
    if (child >= button.ChildCount()) return;
    if (auto* r = button.Child(child)->GetComponent<SpriteRenderer>())
        r->sprite = std::move(sprite);
}
}  // namespace

void Map::SetMapInfo() {
    if (!map) return;
    SceneObject& button = Owner();
    const bool locked = map->Locked;
    SetSprite(button, kFace,
              MapSprite(locked           ? DataLoader::kLocked
                        : map->Stars > 0 ? DataLoader::kStarred
                                         : DataLoader::kOpen));
    // With 2 stars, k = 0 and 1 get the full star and k = 2 the empty one. A locked level passes
    // null, which clears the star renderers.
    for (int k = 0; k < 3; ++k) {
        SpriteRef star =
            locked ? nullptr
                   : MapSprite(k < map->Stars ? DataLoader::kStarOn : DataLoader::kStarOff);
        SetSprite(button, kFirstStar + k, std::move(star));
    }
    if (auto* touch = GetComponent<Collider2D>()) touch->SetEnabled(!locked);
    if (button.ChildCount() > kLabel) button.Child(kLabel)->SetActive(!locked);
}

void Map::OnMouseDown() {
    CameraMovement::setstate = true;
    // Cleared at the press, so that a value left true from before cannot suppress this release.
    CameraMovement::movement = false;
    if (DataLoader::enableclick && Owner().ChildCount() > kFace) {
        Owner().Child(kFace)->SetLocalScale({0.8f, 0.75f, 1});
    }
}

void Map::OnMouseUp() {
    CameraMovement::setstate = false;
    // The face comes back up however the press ended: a drag must not leave it squashed.
    if (Owner().ChildCount() > kFace) Owner().Child(kFace)->SetLocalScale({0.8f, 0.8f, 1});
    if (DataLoader::enableclick && !CameraMovement::movement) {
        if (SoundController::Sound) SoundController::Sound->Click();
        const Vec3 at = Owner().Position();
        // The stored y is the world height plus 0.5, matching the StarPoint offset below, while
        // the stored x is the local one.
        Prefs::SetFloat("LASTPOS", at.y + 0.5f);
        Prefs::SetFloat("LASTPOSX", Owner().LocalPosition().x);
        if (CameraMovement* cam = CameraMovement::mcamera) {
            if (cam->StarPoint) cam->StarPoint->SetPosition(at + Vec3{0, 0.5f, -0.2f});
            cam->PopUpShow(map);
        }
    }
    // Reset last, because the test above still needs to know whether the map moved.
    CameraMovement::movement = false;
}

}  // namespace gt
