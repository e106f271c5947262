#pragma once
// What the frame loop draws with. The SDL renderer draws into the window (letterboxed
// to the camera's aspect) or, for screenshots, into a software surface; the null
// renderer draws nothing, for headless runs.
#include <memory>
#include <string>

struct SDL_Window;

namespace gt {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the scene as it stands: world objects through the main camera, then the
    // screen-space canvases in canvas sort order.
    virtual void Render(Scene& scene) = 0;
    // Writes the last rendered frame as a PNG; false (with a log line) on failure.
    virtual bool SavePng(const std::string& path) = 0;
    virtual bool IsNull() const { return false; }
    // The window's picture was lost (exposed, restored): draw the next frame in full.
    virtual void Invalidate() {}
    // Whether the last Render changed what is on screen (a still screen lets the frame
    // loop wake less often), or after Look, whether the scene differs from it.
    virtual bool LastFrameChanged() const { return true; }
    // Compares the scene with what is on screen without drawing it: the frame loop looks
    // at a step it leaves undrawn to learn whether leaving it out hid a change. Renderers
    // that cannot tell leave LastFrameChanged true.
    virtual void Look(Scene& scene) { (void)scene; }
};

std::unique_ptr<Renderer> CreateNullRenderer();
// Draws into `window`: through an accelerated SDL renderer when there is one, else with
// the own software renderer into the window surface, redrawing only what changed.
std::unique_ptr<Renderer> CreateWindowRenderer(SDL_Window* window);
// Draws into an offscreen ARGB8888 surface of this size with the own software renderer.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height);

}  // namespace gt
