#pragma once
// PNG files read and written with libpng directly: the game's art and screenshots are
// all PNG, so no general image library (and its decoders for other formats) is loaded.
#include <string>

struct SDL_Surface;

namespace gt {

class PngFile {
public:
    // The picture as an ARGB8888 surface (straight alpha) the caller frees, or null with
    // the reason in `error`.
    static SDL_Surface* Load(const std::string& path, std::string* error = nullptr);
    // The same through libpng alone, for any PNG it reads. Load reads the game's own kind
    // (8-bit RGBA, not interlaced, no gamma or colour profile) faster itself and leaves
    // every other file, and every damaged one, to this: the pixels and verdicts are the same.
    static SDL_Surface* LoadWithLibpng(const std::string& path, std::string* error = nullptr);
    // Writes any surface as an RGBA PNG (opaque when the surface has no alpha).
    static bool Save(const SDL_Surface& surface, const std::string& path,
                     std::string* error = nullptr);
};

}  // namespace gt
