// PngFile reads the game's own kind of picture (8-bit RGBA, not interlaced) itself and any
// other through libpng: both give the same pixels, and a damaged file fails either way.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"

namespace gt::test {
namespace {

// How a test picture is to be written. The defaults give the kind PngFile decodes itself, so a
// case names just the settings in which it differs.
struct Written {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int depth = 8;
    // With all filters allowed libpng picks one for each row; a single flag forces that filter on
    // the whole picture.
    int filters = PNG_ALL_FILTERS;
    int interlace = PNG_INTERLACE_NONE;
    double gamma = 0;  // a gAMA chunk when above 0
};

// A w × h picture of a pattern every filter predicts differently (gradients, edges, noise
// and transparent runs), written with libpng's own writer as asked.
std::string Write(const std::string& name, int w, int h, const Written& how) {
    const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    // No error handlers are passed, so libpng reports a fatal error by jumping to the point set
    // with setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Later libpng errors land here with a nonzero result. The path is returned all the same, as
    // the failure is already noted for the running test.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not write " << path;
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return path;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, how.depth, how.colorType, how.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Gamma belongs ahead of the image data, so it has to be set before png_write_info puts those
    // chunks out.
    if (how.gamma > 0) png_set_gAMA(png, info, how.gamma);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, how.filters);
    png_write_info(png, info);
    // Types not named here count as one channel, which fits grey.
    const int channels = how.colorType == PNG_COLOR_TYPE_RGBA  ? 4
                         : how.colorType == PNG_COLOR_TYPE_RGB ? 3
                         : how.colorType == PNG_COLOR_TYPE_GA  ? 2
                                                               : 1;
    // Gives 1 for 8 bits and 2 for 16. A depth below 8 would give 0 and an empty buffer, so the
    // cases keep to these two.
    const int bytes = how.depth / 8;
    std::vector<png_byte> rows(static_cast<size_t>(w * h * channels * bytes));
    // A fixed start value makes the same picture on every run.
    uint32_t noise = 12345;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The byte index is turned back into a pixel. For a 17 wide RGBA picture, byte 72 is pixel
        // 18, which is x 1 in row 1, as a row takes 68 bytes.
        const int x = static_cast<int>(i / static_cast<size_t>(channels * bytes)) % w;
        const int y = static_cast<int>(i / static_cast<size_t>(w * channels * bytes));
        // The unsigned product may wrap, which is well defined. The top byte is the one used,
        // because the low bits of such a generator repeat after a short while.
        noise = noise * 1103515245u + 12345u;
        // With 16-bit samples this counts bytes, not channels, which merely changes the pattern.
        const int c = static_cast<int>(i % static_cast<size_t>(channels));
        // Whole rows (3, 10, 17 and so on) and every third pixel along a row are noise. The rest
        // is a gradient in the right half and a pattern with hard edges in the left.
        rows[i] = static_cast<png_byte>(y % 7 == 3 || (x + 2 * y) % 3 == 0 ? noise >> 24
                                        : x > w / 2                        ? x * 9 + y * (c + 1)
                                                                           : (x ^ y) * 31 + c * 40);
        if (how.colorType == PNG_COLOR_TYPE_RGBA && c == 3 && (x + y) % 5 == 0) rows[i] = 0;
    }
    std::vector<png_bytep> starts(static_cast<size_t>(h));
    // These point into rows, which must not be resized until the picture is written.
    for (int y = 0; y < h; ++y) starts[y] = &rows[static_cast<size_t>(y * w * channels * bytes)];
    // Adam7 stores the picture in seven passes, and png_write_image goes over the rows once for
    // each.
    if (how.interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_write_image(png, starts.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return path;
}

// The CRC of a PNG chunk (type and data), bit by bit.
uint32_t Crc32(const char* bytes, size_t n) {
    // The register starts with all bits set and is inverted at the end, as PNG requires. Bits are
    // taken lowest first, hence the shift to the right.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        // Without the cast a char above 127 could be negative, and its sign would spread into the
        // upper bits.
        crc ^= static_cast<uint8_t>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A missing surface never equals another. Rows are compared one by one, because each surface may
// pad its rows differently, and four bytes a pixel are assumed. Colours under zero alpha must
// match too.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Libpng's result is the reference, so it is checked first. A failed ASSERT leaves just this
// function, and the caller's loop goes on with its next picture.
void ExpectAsLibpng(const std::string& path) {
    std::string why, libpngWhy;
    SDL_Surface* ours = PngFile::Load(path, &why);
    SDL_Surface* theirs = PngFile::LoadWithLibpng(path, &libpngWhy);
    ASSERT_NE(theirs, nullptr) << path << ": " << libpngWhy;
    ASSERT_NE(ours, nullptr) << path << ": " << why;
    EXPECT_TRUE(SamePixels(ours, theirs)) << path;
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

TEST(PngFileTest, EveryKindOfPictureComesOutAsLibpngReadsIt) {
    struct Case {
        const char* name;
        int w, h;
        Written how;
    };
    const Case cases[] = {
        // The game's own kind, each filter alone (the first row has none above it, the
        // first pixel none to its left), all of them mixed, and sizes down to one pixel.
        {"none", 17, 9, {.filters = PNG_FILTER_NONE}},
        {"sub", 17, 9, {.filters = PNG_FILTER_SUB}},
        {"up", 17, 9, {.filters = PNG_FILTER_UP}},
        {"average", 17, 9, {.filters = PNG_FILTER_AVG}},
        {"paeth", 17, 9, {.filters = PNG_FILTER_PAETH}},
        {"paeth_large", 96, 64, {.filters = PNG_FILTER_PAETH}},
        {"mixed", 64, 40, {}},
        {"pixel", 1, 1, {.filters = PNG_FILTER_PAETH}},
        {"column", 1, 12, {.filters = PNG_FILTER_AVG}},
        {"row", 23, 1, {.filters = PNG_FILTER_PAETH}},
        // Others, read through libpng.
        {"rgb", 13, 7, {.colorType = PNG_COLOR_TYPE_RGB}},
        {"grey", 13, 7, {.colorType = PNG_COLOR_TYPE_GRAY}},
        {"grey_alpha", 13, 7, {.colorType = PNG_COLOR_TYPE_GA}},
        {"deep", 13, 7, {.depth = 16}},
        {"interlaced", 13, 7, {.interlace = PNG_INTERLACE_ADAM7}},
        {"linear_gamma", 13, 7, {.gamma = 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file name of its own, so a picture that fails can still be looked at
        // afterwards.
        ExpectAsLibpng(Write(std::string("png_") + c.name + ".png", c.w, c.h, c.how));
    }
}

// The generated art itself: every sprite the game draws decodes to libpng's pixels.
TEST(PngFileTest, TheGeneratedArtComesOutAsLibpngReadsIt) {
    const std::filesystem::path sprites = std::filesystem::path(GT_BUILD_ASSETS_DIR) / "Sprites";
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sprites)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ExpectAsLibpng(entry.path().string());
        ++pictures;
    }
    // An empty folder would otherwise pass without a single comparison.
    EXPECT_GT(pictures, 100) << "the sprites are drawn before the tests run";
}

TEST(PngFileTest, ADamagedPictureFailsWithAReason) {
    const std::string good = Write("png_good.png", 31, 17, {});
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finds the type field of the first data chunk. Its length is in the four bytes before, its
    // data starts at data + 4, and its CRC follows the data.
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = bytes, garbled = bytes;
    flipped[data + 10] = static_cast<char>(flipped[data + 10] ^ 0x40);  // the CRC no longer fits
    // Damaged data under a fitting CRC: the inflater finds it.
    for (size_t i = data + 6; i < data + 40; ++i) garbled[i] = static_cast<char>(0xFF);
    {
        // The loop above starts at data + 6 and so leaves the two bytes of the zlib header as they
        // were. The length is stored with the high byte first: 0, 0, 1, 44 reads as 300.
        uint32_t length = 0;
        for (size_t k = data - 4; k < data; ++k)
            length = length << 8 | static_cast<uint8_t>(bytes[k]);
        // The CRC covers the type as well as the data, hence the 4 extra bytes, and it must be
        // taken after the damage is done.
        const uint32_t crc = Crc32(&garbled[data], length + 4);
        for (int k = 0; k < 4; ++k)
            garbled[data + 4 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
    }
    // The 33 bytes of "header_only" are the 8-byte signature and the 25-byte IHDR chunk, so that
    // file ends before any image data.
    const Case cases[] = {
        {"crc", flipped},
        {"garbled", garbled},
        {"cut", bytes.substr(0, data + 60)},
        {"header_only", bytes.substr(0, 33)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            (std::filesystem::path(testing::TempDir()) / (std::string("png_bad_") + c.name))
                .string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string why;
        SDL_Surface* s = PngFile::Load(path, &why);
        EXPECT_EQ(s, nullptr);
        EXPECT_FALSE(why.empty());
        if (s) SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace gt::test
