/*
 * Replays a draw list on an SDL renderer in command order, turning triangle ranges into geometry
 * calls and text items into laid-out lines of textures and small pictures. For text, DrawTextItem
 * measures and wraps the runs into pieces, then DrawPieces draws each line, taking textures from a
 * cache keyed by weight, size and string. Paint counts frames, and that count stamps each cached
 * text on use and decides at the end of the frame which ones are dropped. Once a font fails to
 * open, text items are skipped whole while triangles are still painted.
 */
#include "engine/window/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/window/LookGeometry.h"

#ifndef HEARTHOLD_FONT_DIR
#define HEARTHOLD_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {
namespace {

// Text sizes are clamped to this range: 3 is laid out and drawn as 6, 400 as 160.
constexpr int kMinPx = 6;
constexpr int kMaxPx = 160;
constexpr std::int64_t kKeepFrames = 120;  // a text not drawn for this long gives its texture back
// Not a hard cap: sweeping starts above half of it, and beyond it only the unused age allowed gets
// shorter.
constexpr std::size_t kMaxTexts = 1024;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SpriteLooks& looks, std::string fontDir)
    : renderer_(renderer), looks_(looks) {
    if (fontDir.empty()) fontDir = HEARTHOLD_FONT_DIR;
    regularPath_ = fontDir + "/DejaVuSans.ttf";
    boldPath_ = fontDir + "/DejaVuSans-Bold.ttf";
    if (TTF_Init() != 0) {
        Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
        fontsOk_ = false;
    } else {
        ttfStarted_ = true;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
    // The textures belong to the renderer, so the painter must be destroyed before it. Fonts in
    // turn must be closed before TTF_Quit.
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

// Opens each size and weight once and keeps it until the destructor. For 16 pixels it asks for 16
// / 1.16 = 13.8, so 14 points. A failure in either weight turns off both, which also keeps the
// error from being logged again.
TTF_Font* SdlPainter::Font(int px, bool bold) {
    if (!fontsOk_) return nullptr;
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A DejaVu line is about 1.16 times its point size.
    int points = std::max(4, static_cast<int>(std::lround(px / 1.16)));
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), points);
    if (!font) {
        Log::Error("font '" + (bold ? boldPath_ : regularPath_) + "' cannot be opened (" + TTF_GetError() +
                   "); labels are not drawn");
        fontsOk_ = false;
    }
    fonts_[key] = font;
    return font;
}

// Returns the cached texture, rendering it on first use, or null if that fails. The pointer holds
// until the sweep at the end of Paint, since the map does not move its elements when it grows.
SdlPainter::CachedText* SdlPainter::Text(const std::string& text, int px, bool bold) {
    std::string key;
    key.reserve(text.size() + 8);
    // Bold "HP" at 16 pixels becomes "b16:HP". The colon ends the size, so a text that begins with
    // digits cannot be mistaken for another size.
    key += bold ? 'b' : 'r';
    key += std::to_string(px);
    key += ':';
    key += text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(px, bold);
    if (!font) return nullptr;
    // White glyphs: the colour is applied when the texture is drawn, so one texture serves all.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedText cached{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), cached).first->second;
}

// Gives the width in pixels, or 0 for an empty text, a missing font or a failed measurement, so
// layout goes on without a special case.
float SdlPainter::Measure(const std::string& text, int px, bool bold) {
    TTF_Font* font = Font(px, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

void SdlPainter::FlushTriangles(const DrawList& list, std::uint32_t first, std::uint32_t count) {
    if (count == 0) return;
    // Indices count from the start of the list's vertices, so the whole vertex array is passed and
    // only the index range is shifted by `first`.
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(list.vertices.size()),
                       list.indices.data() + first, static_cast<int>(count));
}

// Draws one line from left to right, with `x` at its left edge and `top` at its upper edge.
// Wrapping and alignment are already settled by DrawTextItem.
void SdlPainter::DrawPieces(const std::vector<Piece>& line, float x, float top, int px, const TextItem& item) {
    for (const Piece& piece : line) {
        const TextRun& run = *piece.run;
        if (run.sprite >= 0) {
            const SpriteLook* look = looks_.Find("richtext/" + std::to_string(run.sprite));
            if (look) {
                scratch_.Reset({});
                // The picture takes 0.9 of the text height with 0.05 left above it: at 20 pixels
                // it is 18 high and starts 1 pixel down.
                float h = static_cast<float>(px) * 0.9f;
                float y = top + static_cast<float>(px) * 0.05f;
                // The box starts at the bottom edge and has a negative height because the screen's
                // y grows downward.
                Affine2 box{h * look->size.x / look->size.y, 0, 0, -h, x, y + h};
                LookPaint paint;
                // Only the text's alpha is passed on, so a picture fades with its label but does
                // not take on its colour.
                paint.tint.a = item.color.a;
                paint.caption = false;
                EmitLook(*look, box, paint, scratch_);
                std::vector<SDL_Vertex> verts;
                verts.reserve(scratch_.vertices.size());
                for (auto& v : scratch_.vertices) verts.push_back({{v.x, v.y}, ToSdl(v.color), {0, 0}});
                if (!scratch_.indices.empty())
                    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()),
                                       scratch_.indices.data(), static_cast<int>(scratch_.indices.size()));
            }
        } else if (!piece.text.empty()) {
            if (CachedText* t = Text(piece.text, px, run.bold)) {
                // A run's own colour replaces the item's, but the alphas multiply: a run at 0.5 in
                // an item at 0.5 is drawn at 0.25.
                Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * item.color.a}
                                       : item.color;
                SDL_FRect dst{x, top, static_cast<float>(t->width), static_cast<float>(t->height)};
                // A dark shadow keeps light text readable on any ground.
                float off = std::max(1.0f, static_cast<float>(px) / 14);
                SDL_FRect shadow{dst.x + off, dst.y + off, dst.w, dst.h};
                // The colour and alpha settings stay on the shared texture, so both are set anew
                // before each copy, first for the shadow and then for the text.
                SDL_SetTextureColorMod(t->texture, 0, 0, 0);
                SDL_SetTextureAlphaMod(t->texture, Byte(c.a * 0.7f));
                SDL_RenderCopyF(renderer_, t->texture, nullptr, &shadow);
                SDL_SetTextureColorMod(t->texture, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(t->texture, Byte(c.a));
                SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
            }
        }
        // Moves on even when nothing was drawn, so a missing picture leaves its gap and the rest
        // keeps the measured positions.
        x += piece.width;
    }
}

// With a box, item.at is its top left corner. Without one (width 0 or less), item.at is the point
// the text is aligned to, and its vertical middle.
void SdlPainter::DrawTextItem(const TextItem& item) {
    int px = std::clamp(static_cast<int>(std::lround(item.px)), kMinPx, kMaxPx);
    TTF_Font* font = Font(px, false);
    if (!font) return;
    // The regular font sets the line height for the whole item, bold runs included.
    float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    float space = Measure(" ", px, false);
    bool boxed = item.box.x > 0;

    // Lay the runs out in lines: at breaks, and (wrapping) at spaces that would cross the box.
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> widths(1, 0);
    auto place = [&](Piece piece) {
        // A piece goes to a new line only if the current one already has width, so one wider than
        // the box stands alone and overflows. In a box of 100, a line at 80 and a piece of 30 make
        // 110, so the piece wraps, loses its leading space and is measured again.
        if (item.wrap && boxed && widths.back() > 0 && widths.back() + piece.width > item.box.x) {
            lines.emplace_back();
            widths.push_back(0);
            if (!piece.text.empty() && piece.text.front() == ' ') {
                piece.text.erase(0, 1);
                piece.width = Measure(piece.text, px, piece.run->bold);
            }
        }
        widths.back() += piece.width;
        lines.back().push_back(std::move(piece));
    };
    for (const TextRun& run : item.runs) {
        if (run.lineBreak) {
            // Two breaks in a row leave an empty line, which still counts in the total height.
            lines.emplace_back();
            widths.push_back(0);
        } else if (run.sprite >= 0) {
            const SpriteLook* look = looks_.Find("richtext/" + std::to_string(run.sprite));
            float aspect = look ? look->size.x / look->size.y : 1.0f;
            // Without a look a square is reserved. The quarter space keeps the next piece from
            // touching the picture.
            place({&run, {}, static_cast<float>(px) * 0.9f * aspect + space * 0.25f});
        } else if (!item.wrap || !boxed) {
            place({&run, run.text, Measure(run.text, px, run.bold)});
        } else {
            // Word by word, each word keeping the space before it.
            std::size_t at = 0;
            while (at < run.text.size()) {
                // Searching from at + 1 skips the space a word begins with, so each step advances:
                // "go to bed" gives "go", " to" and " bed".
                std::size_t next = run.text.find(' ', at + 1);
                if (next == std::string::npos) next = run.text.size();
                std::string word = run.text.substr(at, next - at);
                place({&run, word, Measure(word, px, run.bold)});
                at = next;
            }
        }
    }
    float total = lineHeight * static_cast<float>(lines.size());
    // Centres the lines: two of 20 in a box 100 high start 30 below its top. Text taller than the
    // box sticks out equally above and below.
    float top = boxed ? item.at.y + (item.box.y - total) / 2 : item.at.y - total / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float w = widths[i];
        float x;
        if (boxed) {
            x = item.alignment == TextAlignment::Left    ? item.at.x
                : item.alignment == TextAlignment::Right ? item.at.x + item.box.x - w
                                                         : item.at.x + (item.box.x - w) / 2;
        } else {
            x = item.alignment == TextAlignment::Left    ? item.at.x
                : item.alignment == TextAlignment::Right ? item.at.x - w
                                                         : item.at.x - w / 2;
        }
        // Whole pixels keep the glyph textures from being blurred by resampling.
        DrawPieces(lines[i], std::round(x), std::round(top + lineHeight * static_cast<float>(i)), px, item);
    }
}

void SdlPainter::Paint(const DrawList& list) {
    // Counted before drawing, so texts used in this frame have age 0 in the sweep below.
    ++frame_;
    SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    vertices_.resize(list.vertices.size());
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        // All vertices are converted before the first command, because FlushTriangles reads them
        // from vertices_.
        vertices_[i] = SDL_Vertex{{v.x, v.y}, ToSdl(v.color), {0, 0}};
    }
    for (const DrawList::Command& command : list.commands) {
        if (command.kind == DrawList::Command::Kind::Triangles)
            FlushTriangles(list, command.first, command.count);
        else
            DrawTextItem(list.texts[command.first]);
    }
    if (texts_.size() > kMaxTexts / 2) {
        // Above 512 texts, those unused for more than 120 frames go. Above 1024, only those drawn
        // in this frame or the last one stay, so a frame with more texts than that still keeps
        // them all. Sweeping after the commands leaves the textures in use alone.
        std::int64_t keep = texts_.size() > kMaxTexts ? 1 : kKeepFrames;
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.lastUsed > keep) {
                SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
