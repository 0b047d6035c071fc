#pragma once
// Paints a draw list with an SDL renderer: the triangles as geometry, text through SDL_ttf with
// the DejaVu fonts. Rendered texts are kept as textures while they are in use, so a label that
// does not change costs one copy a frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/window/DrawList.h"
#include "engine/window/SpriteLooks.h"

namespace engine {

class SdlPainter {
   public:
    // `fontDir` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; empty: the system's.
    SdlPainter(SDL_Renderer* renderer, const SpriteLooks& looks, std::string fontDir = {});
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void Paint(const DrawList& list);
    // The fonts could be opened (without them labels are left out, logged once).
    bool hasFonts() const { return fontsOk_; }
    std::size_t cachedTexts() const { return texts_.size(); }

   private:
    struct CachedText {
        SDL_Texture* texture;
        int width, height;
        std::int64_t lastUsed;
    };
    struct Piece {
        const TextRun* run;
        std::string text;  // the part of the run on this line
        float width;
    };

    TTF_Font* Font(int px, bool bold);
    CachedText* Text(const std::string& text, int px, bool bold);
    float Measure(const std::string& text, int px, bool bold);
    void DrawTextItem(const TextItem& item);
    void DrawPieces(const std::vector<Piece>& line, float x, float top, int px, const TextItem& item);
    void FlushTriangles(const DrawList& list, std::uint32_t first, std::uint32_t count);

    SDL_Renderer* renderer_;
    const SpriteLooks& looks_;
    std::string regularPath_, boldPath_;
    bool fontsOk_ = true;
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, CachedText> texts_;
    std::int64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;
    DrawList scratch_;  // pictures inside rich text
};

}  // namespace engine
