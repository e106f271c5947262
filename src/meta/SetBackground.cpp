/*
 * Puts the level's background picture on the object's sprite renderer and can start decoding one
 * ahead of time. Prefetch remembers its latest texture in gPrefetched, so that a call for another
 * index cancels the earlier decoding.
 */
#include "meta/SetBackground.h"

#include <memory>
#include <string>

#include "meta/PLayerInfo.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace gt {

std::vector<SpriteRef> SetBackground::DefaultBackgrounds() {
    std::vector<SpriteRef> all;
    for (int i = 0; i < 4; ++i) all.push_back(Sprites::Get("bg_play" + std::to_string(i)));
    return all;
}

namespace {
// Weak, so that remembering the texture does not keep it alive.
std::weak_ptr<Texture> gPrefetched;  // the background whose decoding Prefetch started
}  // namespace

void SetBackground::Prefetch(int index) {
    if (index < 0 || index >= 4) return;
    const SpriteRef sprite = Sprites::Get("bg_play" + std::to_string(index));
    if (!sprite || !sprite->texture) return;
    const std::shared_ptr<Texture> earlier = gPrefetched.lock();
    if (earlier && earlier != sprite->texture) earlier->CancelPrefetch();
    gPrefetched = sprite->texture;
    sprite->texture->Prefetch();
}

void SetBackground::Start() {
    const int index = PLayerInfo::BACKGROUND;
    // An index without a picture leaves the renderer's sprite as it was.
    if (index < 0 || index >= static_cast<int>(Background.size())) return;
    if (auto* r = GetComponent<SpriteRenderer>())
        r->sprite = Background[static_cast<size_t>(index)];
}

}  // namespace gt
