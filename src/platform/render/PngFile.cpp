#include "platform/render/PngFile.h"

#include <SDL.h>
#include <libdeflate.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

namespace gt {
namespace {
// The libpng layout whose bytes in memory are those of ARGB8888 (and of RGB888 with its
// unused byte) on this machine.
constexpr png_uint_32 kLayout = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

uint32_t Be32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint8_t Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filter of one row of 4-byte pixels undone in place; `prior` is the row above, already
// undone (null for the first row, which has zeros above it). The first pixel has zeros to its
// left, so it is undone on its own and the loops over the rest test nothing.
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t bytes) {
    constexpr size_t kBpp = 4;
    const auto add = [](uint8_t& x, int by) { x = static_cast<uint8_t>(x + by); };
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = kBpp; i < bytes; ++i) add(row[i], row[i - kBpp]);
            return true;
        case 2:
            if (prior)
                for (size_t i = 0; i < bytes; ++i) add(row[i], prior[i]);
            return true;
        case 3:
            if (!prior) {
                for (size_t i = kBpp; i < bytes; ++i) add(row[i], row[i - kBpp] >> 1);
                return true;
            }
            for (size_t i = 0; i < kBpp; ++i) add(row[i], prior[i] >> 1);
            for (size_t i = kBpp; i < bytes; ++i) add(row[i], (row[i - kBpp] + prior[i]) >> 1);
            return true;
        case 4:
            if (!prior) {  // with zeros above, the nearest is always the left neighbour
                for (size_t i = kBpp; i < bytes; ++i) add(row[i], row[i - kBpp]);
                return true;
            }
            for (size_t i = 0; i < kBpp; ++i) add(row[i], prior[i]);
            for (size_t i = kBpp; i < bytes; ++i)
                add(row[i], Paeth(row[i - kBpp], prior[i], prior[i - kBpp]));
            return true;
        default:
            return false;
    }
}

// The game's own pictures are all 8-bit RGBA without interlacing: those are read here with
// a faster inflater than libpng's (a level's first frame decodes about 2 MB of them on its
// way to the screen, most of it one background). Anything else, and any file with a fault
// or a chunk that could change the colours (gamma, chromaticities, a colour profile), gives
// null, and libpng reads it and gives its own verdict: the pixels are libpng's either way.
SDL_Surface* LoadRgba8(const std::string& path) {
    // The C library's files, not SDL's: a file SDL cannot open leaves an error in memory of
    // SDL's own for the thread, which a decoding thread (not SDL's) never gives back.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    // Buffers left unset: the pages of a large fresh one are the kernel's to fill, and
    // zeroing them first would double that.
    const size_t fileBytes = size > 0 ? static_cast<size_t>(size) : 0;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[fileBytes]);
    const bool read = size > 0 && std::fread(bytes.get(), 1, fileBytes, file) == fileBytes;
    std::fclose(file);
    const std::span<uint8_t> data(bytes.get(), fileBytes);
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // IHDR: 8 bits, RGBA (colour type 6), deflate, the standard filters, no interlace.
    if (!read || data.size() < 33 || std::memcmp(data.data(), kSignature, 8) != 0 ||
        Be32(&data[8]) != 13 || std::memcmp(&data[12], "IHDR", 4) != 0 || data[24] != 8 ||
        data[25] != 6 || data[26] != 0 || data[27] != 0 || data[28] != 0)
        return nullptr;
    const uint32_t width = Be32(&data[16]), height = Be32(&data[20]);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return nullptr;
    // The image data, its chunks joined in place at the front of the file's bytes (before
    // any chunk not read yet), each one's CRC checked.
    size_t packed = 0;
    bool ended = false;
    for (size_t at = 8; !ended && data.size() - at >= 12;) {
        const uint32_t length = Be32(&data[at]);
        if (length > data.size() - at - 12) return nullptr;
        const uint8_t* type = &data[at + 4];
        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && libdeflate_crc32(0, type, length + 4) != Be32(type + 4 + length))
            return nullptr;
        if (is("IDAT")) {
            std::memmove(data.data() + packed, type + 4, length);
            packed += length;
        } else if (is("IEND")) {
            ended = true;
        } else if ((critical && !is("IHDR")) || is("gAMA") || is("cHRM") || is("iCCP")) {
            return nullptr;
        }
        at += 12 + size_t{length};
    }
    if (!ended || packed == 0) return nullptr;
    const size_t rowBytes = size_t{width} * 4, filteredBytes = (rowBytes + 1) * height;
    std::unique_ptr<uint8_t[]> rows(new uint8_t[filteredBytes]);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return nullptr;
    const libdeflate_result inflated = libdeflate_zlib_decompress(
        inflater, data.data(), packed, rows.get(), filteredBytes, nullptr);
    libdeflate_free_decompressor(inflater);
    if (inflated != LIBDEFLATE_SUCCESS) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = &rows[y * (rowBytes + 1)];
        if (!Unfilter(row[0], row + 1, prior, rowBytes)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        prior = row + 1;
        // RGBA bytes in the file, ARGB8888 words in memory.
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<size_t>(y) * s->pitch);
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = prior + 4 * x;
            out[x] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    return s;
}
}  // namespace

SDL_Surface* PngFile::Load(const std::string& path, std::string* error) {
    if (SDL_Surface* s = LoadRgba8(path)) return s;
    return LoadWithLibpng(path, error);
}

SDL_Surface* PngFile::LoadWithLibpng(const std::string& path, std::string* error) {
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
