#pragma once
// Draws a world into a picture in memory, with SDL's software renderer: no display and no
// video driver needed, so screenshots and pixel tests run anywhere.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/window/DrawList.h"
#include "engine/window/SceneDrawer.h"
#include "engine/window/SdlPainter.h"

namespace engine {

class OffscreenFrame {
   public:
    OffscreenFrame(int width, int height, const SpriteLooks& looks);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // Empty when the picture could be made.
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the world once. The screen size becomes the picture's.
    void Render(World& world);
    // The colour of a pixel, counted from the top-left; opaque black outside the picture.
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& path, std::string& error) const;
    const DrawList& drawList() const { return list_; }
    SdlPainter* painter() { return painter_.get(); }

   private:
    int width_, height_;
    std::string error_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SceneDrawer drawer_;
    std::unique_ptr<SdlPainter> painter_;
    DrawList list_;
};

}  // namespace engine
