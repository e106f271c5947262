/*
 * Builds the concrete renderers behind base-class pointers, so callers need only the interface.
 */
#include "platform/render/Renderer.h"

#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"

namespace gt {

std::unique_ptr<Renderer> CreateNullRenderer() {
    return std::make_unique<NullRenderer>();
}

// Not null even without a window surface: Render tries to bind one again.
std::unique_ptr<Renderer> CreateWindowRenderer(SDL_Window* window) {
    return SdlRenderer::ForWindow(window);
}

std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height) {
    return SdlRenderer::Offscreen(width, height);
}

}  // namespace gt
