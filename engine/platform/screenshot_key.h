#pragma once
// ScreenshotKey: F12 writes the frame just drawn as a PNG into the data folder's "Screenshots"
// (made when missing), named by the local date and time ("plankton-2026-12-25-08-30-12.png",
// "-2", "-3", … added when several fall in one second), then tells onSaved the file or
// onFailed why it could not be written. The frame is read after the renderer drew it and
// before the window shows it, so it holds exactly what the player sees, UI included.
//
// Add it after the RenderModule.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class RenderModule;
class Texture;

class ScreenshotKey : public Module {
public:
    // `offscreen`: the renderer draws into its offscreen target (read with its Capture).
    ScreenshotKey(RenderModule& renderer, bool offscreen) : renderer_(renderer), offscreen_(offscreen) {}

    void Draw() override;

    // Writes the frame drawn last now; the file written, or an empty path after onFailed.
    std::filesystem::path Take();
    // A free file name for a screenshot taken now in that folder.
    static std::filesystem::path FreeName(const std::filesystem::path& folder);
    static std::filesystem::path Folder();

    std::function<void(const std::filesystem::path& file)> onSaved;
    std::function<void(const std::string& why)> onFailed;

private:
    std::shared_ptr<Texture> ReadWindow() const;

    RenderModule& renderer_;
    bool offscreen_;
};

}  // namespace engine
