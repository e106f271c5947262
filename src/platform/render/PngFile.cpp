#include "platform/render/PngFile.h"

#include <SDL.h>
#include <png.h>

namespace gt {
namespace {
// The libpng layout whose bytes in memory are those of ARGB8888 (and of RGB888 with its
// unused byte) on this machine.
constexpr png_uint_32 kLayout = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}
}  // namespace

SDL_Surface* PngFile::Load(const std::string& path, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Fail(error, image.message[0] ? image.message : "cannot read the file");
        png_image_free(&image);
        return nullptr;
    }
    image.format = kLayout;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                    static_cast<int>(image.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Fail(error, SDL_GetError());
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        Fail(error, image.message);
        png_image_free(&image);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool PngFile::Save(const SDL_Surface& surface, const std::string& path, std::string* error) {
    // Written from ARGB8888: a surface without alpha comes out opaque.
    SDL_Surface* converted = nullptr;
    const SDL_Surface* s = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&surface)) {
        converted = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface),
                                             SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) {
            Fail(error, SDL_GetError());
            return false;
        }
        s = converted;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s->w);
    image.height = static_cast<png_uint_32>(s->h);
    image.format = kLayout;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, s->pixels, s->pitch, nullptr);
    if (!ok) Fail(error, image.message[0] ? image.message : "cannot write the file");
    png_image_free(&image);
    if (converted) SDL_FreeSurface(converted);
    return ok;
}

}  // namespace gt
