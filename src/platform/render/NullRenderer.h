#pragma once
// The headless renderer: draws nothing, but builds the same draw list as a real one,
// so tests can read what would be drawn and in which order.
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Object.h"

namespace gt {

class Graphic;

class NullRenderer : public Renderer {
public:
    void Render(Scene& scene) override;
    bool SavePng(const std::string& path) override;
    bool IsNull() const override { return true; }

    // Graphics the last frame would have drawn.
    int DrawCount() const { return static_cast<int>(drawn_.size()); }
    // Their objects' names in draw order (world first, then canvases); a graphic
    // destroyed since reads "<destroyed>".
    std::vector<std::string> DrawnNames() const;
    const std::vector<Ref<Graphic>>& Drawn() const { return drawn_; }

private:
    DrawList list_;
    std::vector<Ref<Graphic>> drawn_;
};

}  // namespace gt
