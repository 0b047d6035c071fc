/*
 * Renders a world into a memory surface through the same drawer and painter classes as the window.
 * The constructor builds surface, renderer and painter in turn and stops at the first failure,
 * leaving the later pointers null. Render must run before the pixels or the PNG show a scene.
 */
#include "engine/window/Offscreen.h"

#include <SDL_image.h>

#include "engine/camera/Camera.h"

namespace engine {

OffscreenFrame::OffscreenFrame(int width, int height, const SpriteLooks& looks)
    : width_(width), height_(height), drawer_(looks) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make a picture of ") + std::to_string(width) + "x" + std::to_string(height) +
                 ": " + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot draw off screen: ") + SDL_GetError();
        return;
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, looks);
}

OffscreenFrame::~OffscreenFrame() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenFrame::Render(World& world) {
    // The painter is made last, so its presence means the whole setup succeeded.
    if (!painter_) return;
    // Set on each call because the size is global and another target may have changed it since.
    Screen::SetSize(width_, height_);
    drawer_.Build(world, list_);
    painter_->Paint(list_);
    // SDL may batch drawing commands; presenting makes them reach the surface that PixelAt and
    // SavePng read.
    SDL_RenderPresent(renderer_);
}

Color OffscreenFrame::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 1};
    // Rows are stepped in bytes by the pitch, which may exceed width * 4. Reading a Uint32 fits
    // because the surface was created with 32 bits per pixel.
    auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenFrame::SavePng(const std::string& path, std::string& error) const {
    if (!surface_) {
        error = error_;
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
