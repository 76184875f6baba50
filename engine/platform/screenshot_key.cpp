/*
 * Saves the current picture as a PNG when F12 goes down. Draw only polls the key; Take makes the
 * folder, reads the pixels, picks a free name and writes the file, so it needs the GL context
 * current and the frame already drawn. Exceptions from these steps end in Take's handler, which
 * logs them and calls onFailed, so a failed screenshot does not stop the game.
 */
#include "engine/platform/screenshot_key.h"

#include <GL/glew.h>

#include <ctime>
#include <exception>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/storage/folders.h"

namespace engine {

void ScreenshotKey::Draw() {
    if (Input::GetKeyDown(KeyCode::F12)) Take();
}

std::filesystem::path ScreenshotKey::Folder() { return Folders::PersistentData() / "Screenshots"; }

std::filesystem::path ScreenshotKey::FreeName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    const std::string base = std::string("plankton-") + stamp;
    std::filesystem::path file = folder / (base + ".png");
    std::error_code ec;
    // With an error code, exists returns false when it cannot look, so the loop ends there instead
    // of throwing.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

std::filesystem::path ScreenshotKey::Take() {
    try {
        const std::filesystem::path folder = Folder();
        std::filesystem::create_directories(folder);
        const std::shared_ptr<Texture> picture = offscreen_ ? renderer_.Capture() : ReadWindow();
        const std::filesystem::path file = FreeName(folder);
        picture->SavePNG(file);
        Log::Info("screenshot: wrote " + file.string());
        if (onSaved) onSaved(file);
        return file;
    } catch (const std::exception& e) {
        Log::Warning(std::string("screenshot: ") + e.what());
        if (onFailed) onFailed(e.what());
        return {};
    }
}

std::shared_ptr<Texture> ScreenshotKey::ReadWindow() const {
    const int w = Screen::width(), h = Screen::height();
    auto picture = Texture::Create(w, h, "Screenshot");
    // Reads the window's own back buffer, where the frame lies until the swap; afterwards its
    // content is undefined.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must lie without gaps in the texture's bytes; an alignment of 8 would pad rows of odd
    // width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture->rawData().data());
    auto bytes = picture->rawData();
    // The alpha left in the back buffer comes from blending and would make parts of the PNG
    // see-through, so each pixel's fourth byte (3, 7, 11, …) is made opaque.
    for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    return picture;
}

}  // namespace engine
