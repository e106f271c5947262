#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/res/Resources.h"

namespace gt {
namespace {
constexpr int kKeepFrames = 120;        // unused lines live this long
constexpr int kTrimEvery = 30;          // frames between sweeps of the line cache
constexpr size_t kMaxIdleLines = 1024;  // beyond this, unused lines go at the next sweep

struct CachedLine {
    std::shared_ptr<Texture> texture;
    int64_t lastUse = 0;
};

struct FontState {
    // One face per weight and outline, set to the size asked for: each open face keeps
    // its own copy of the font's tables (about a megabyte), and text is rasterised only
    // when it changes, so switching sizes costs little.
    struct OpenFace {
        TTF_Font* font = nullptr;
        int pixels = 0;
    };
    std::map<std::pair<bool, int>, OpenFace> faces;
    std::unordered_map<std::string, CachedLine> lines;
    std::string scratch;  // NUL-terminated copies, reused
    std::string key;      // cache key under construction, reused
    int64_t frame = 0;
    bool reportedMissing[2] = {false, false};
};

FontState& State() {
    static FontState s;
    return s;
}

const char* FontFile(bool bold) {
    return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    // Faces opened before a TTF_Quit belong to a library that is gone: forget them
    // without closing.
    State().faces.clear();
    State().lines.clear();
    if (TTF_Init() != 0) {
        Log::Errorf("Text cannot be drawn: SDL_ttf did not start: %s", TTF_GetError());
        return false;
    }
    return true;
}

const char* Terminated(std::string_view text) {
    std::string& s = State().scratch;
    s.assign(text);
    return s.c_str();
}

size_t NextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Greedy word wrap of one paragraph (no '\n' in it).
void WrapParagraph(std::string_view para, int pixels, bool bold, int maxWidth,
                   std::vector<std::string_view>& lines) {
    while (!para.empty()) {
        size_t fit = 0;  // length of the longest prefix, ending at a word, that fits
        for (size_t end = 0; end <= para.size();) {
            const size_t space = para.find(' ', end);
            const size_t wordEnd = space == std::string_view::npos ? para.size() : space;
            if (Font::Width(TrimRight(para.substr(0, wordEnd)), pixels, bold) > maxWidth) break;
            fit = wordEnd;
            if (wordEnd == para.size()) break;
            end = wordEnd + 1;
        }
        if (fit == 0) {  // the first word alone is too wide: cut it between letters
            size_t cut = NextCodePoint(para, 0);
            for (size_t next = NextCodePoint(para, cut); cut < para.size() && next <= para.size();
                 next = NextCodePoint(para, next)) {
                if (Font::Width(para.substr(0, next), pixels, bold) > maxWidth) break;
                cut = next;
            }
            fit = cut;
        }
        lines.push_back(TrimRight(para.substr(0, fit)));
        para.remove_prefix(fit);
        while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
    }
}
}  // namespace

int Font::RasterSize(float pixels) {
    if (!(pixels > 0)) return kMinPixels;
    int step = 1;
    if (pixels > 128)
        step = 8;
    else if (pixels > 64)
        step = 4;
    else if (pixels > 32)
        step = 2;
    const int size = static_cast<int>(std::lround(pixels / static_cast<float>(step))) * step;
    return std::clamp(size, kMinPixels, kMaxPixels);
}

TTF_Font* Font::Face(int pixels, bool bold, int outline) {
    if (!EnsureTtf()) return nullptr;
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    FontState& st = State();
    const auto key = std::make_pair(bold, outline);
    if (auto it = st.faces.find(key); it != st.faces.end()) {
        FontState::OpenFace& open = it->second;
        if (open.font && open.pixels != pixels && TTF_SetFontSize(open.font, pixels) == 0)
            open.pixels = pixels;
        return open.font;
    }
    TTF_Font* face = nullptr;
    if (auto path = Resources::FindFile(FontFile(bold))) face = TTF_OpenFont(path->c_str(), pixels);
    if (!face) {
        if (!st.reportedMissing[bold]) {
            Log::Errorf("Font %s could not be opened; text is not drawn", FontFile(bold));
            st.reportedMissing[bold] = true;
        }
        st.faces[key] = {};
        return nullptr;
    }
    // Light hinting keeps the letter shapes true (only vertical snapping), which reads
    // better at the in-between sizes a scaled window produces.
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(face, outline);
    st.faces[key] = {face, pixels};
    return face;
}

int Font::LineSkip(int pixels, bool bold) {
    TTF_Font* f = Face(pixels, bold);
    return f ? TTF_FontLineSkip(f) : pixels;
}

int Font::Height(int pixels, bool bold) {
    TTF_Font* f = Face(pixels, bold);
    return f ? TTF_FontHeight(f) : pixels;
}

int Font::Width(std::string_view text, int pixels, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* f = Face(pixels, bold);
    if (!f) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, Terminated(text), &w, &h) != 0) return 0;
    return w;
}

void Font::Wrap(std::string_view text, int pixels, bool bold, int maxWidth,
                std::vector<std::string_view>& lines) {
    lines.clear();
    while (true) {
        const size_t nl = text.find('\n');
        const std::string_view para = text.substr(0, nl);
        if (maxWidth <= 0 || para.empty()) {
            lines.push_back(TrimRight(para));
        } else {
            WrapParagraph(para, pixels, bold, maxWidth, lines);
        }
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
}

std::shared_ptr<Texture> Font::Render(std::string_view line, int pixels, bool bold, int outline) {
    if (line.empty()) return nullptr;
    FontState& st = State();
    std::string& key = st.key;
    key.assign(line);
    key.push_back('\0');
    key.push_back(static_cast<char>(pixels & 0xFF));
    key.push_back(static_cast<char>(pixels >> 8));
    key.push_back(bold ? 'b' : 'r');
    key.push_back(static_cast<char>(outline));
    if (auto it = st.lines.find(key); it != st.lines.end()) {
        it->second.lastUse = st.frame;
        return it->second.texture;
    }
    TTF_Font* face = Face(pixels, bold, outline);
    if (!face) return nullptr;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(face, Terminated(line), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warnf("Text line could not be rendered: %s", TTF_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(surface);
    st.lines.emplace(key, CachedLine{texture, st.frame});
    return texture;
}

void Font::Trim() {
    FontState& st = State();
    if (++st.frame % kTrimEvery != 0) return;
    const bool crowded = st.lines.size() > kMaxIdleLines;
    std::erase_if(st.lines, [&](const auto& entry) {
        const CachedLine& c = entry.second;
        return c.texture.use_count() == 1 && (crowded || st.frame - c.lastUse > kKeepFrames);
    });
}

size_t Font::CachedLines() {
    return State().lines.size();
}

void Font::Clear() {
    FontState& st = State();
    st.lines.clear();
    if (TTF_WasInit()) {
        for (auto& [key, face] : st.faces) {
            if (face.font) TTF_CloseFont(face.font);
        }
    }
    st.faces.clear();
}

}  // namespace gt
