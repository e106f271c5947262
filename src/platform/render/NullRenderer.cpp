/*
 * Render builds the draw list and copies its graphics, in order, into drawn_ as Refs, which
 * DrawnNames later turns into owner names without rebuilding.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void NullRenderer::Render(Scene& scene) {
    list_.Build(scene);
    drawn_.clear();
    for (const DrawItem& item : list_.Items())
        drawn_.emplace_back(const_cast<Graphic*>(item.graphic));
    Font::Trim();  // text measured headless still leaves lines in the cache
}

bool NullRenderer::SavePng(const std::string& path) {
    Log::Warnf("The headless renderer has no pixels; %s not written", path.c_str());
    return false;
}

std::vector<std::string> NullRenderer::DrawnNames() const {
    std::vector<std::string> names;
    names.reserve(drawn_.size());
    // A Ref tests false once its graphic is destroyed, so Owner() is reached only through a live
    // one.
    for (const Ref<Graphic>& g : drawn_) names.push_back(g ? g->Owner().Name() : "<destroyed>");
    return names;
}

}  // namespace gt
