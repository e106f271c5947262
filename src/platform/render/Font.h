#pragma once
// Text rasterising through SDL_ttf with the bundled DejaVu Sans (regular and bold,
// fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf). Sizes are pixels of the target
// the text is drawn into, so text is rasterised at the size it appears and stays
// crisp however the window is scaled. Lines render white on transparent (straight
// alpha) and are tinted when drawn; rendered lines are cached by text, size and style
// (not colour) and dropped once no graphic has used them for a while.
#include <memory>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gt {

class Texture;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Font {
public:
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 320;

    // The size text of `pixels` is rasterised at: whole pixels, in coarser steps for big
    // text so that an animated scale does not rasterise a new size every frame.
    static int RasterSize(float pixels);

    // The face at a pixel size (with an outline of `outline` pixels); null, logged once,
    // when the font file cannot be opened.
    static TTF_Font* Face(int pixels, bool bold, int outline = 0);
    static int LineSkip(int pixels, bool bold);  // baseline to baseline
    static int Height(int pixels, bool bold);    // ascent + descent: one rendered line
    static int Width(std::string_view text, int pixels, bool bold);
    // Cuts text into lines at '\n' and, with maxWidth > 0, between words so that no line
    // is wider than maxWidth (a word longer than that is cut between letters). The views
    // point into `text`; trailing spaces are left off.
    static void Wrap(std::string_view text, int pixels, bool bold, int maxWidth,
                     std::vector<std::string_view>& lines);
    // One line, white, shared through the cache; null for an empty line or no font.
    // An outlined line is 2 × outline pixels larger both ways.
    static std::shared_ptr<Texture> Render(std::string_view line, int pixels, bool bold,
                                           int outline = 0);

    // Renderers call this once per frame; lines unused for two seconds are released.
    static void Trim();
    static size_t CachedLines();
    static void Clear();
};

}  // namespace gt
