#include "platform/gl/FontLoader.h"

#include <chrono>

#include "core/Log.h"

namespace vq::gl {

GameFontLoader::GameFontLoader(std::filesystem::path cacheDir) : cacheFile_(std::move(cacheDir) / "font-atlas.bin") {
  if (std::optional<FontAtlas> atlas = FontAtlas::fromCache(kRegularFont, kBoldFont, cacheFile_)) {
    cached_ = std::make_unique<FontAtlas>(std::move(*atlas));
    return;
  }
  // The bake only reads the font files: the log and the cache file stay with the caller's
  // thread. Without a thread to be had it is baked at the first take.
  baking_ = std::async(std::launch::async | std::launch::deferred, [] { return FontAtlas(kRegularFont, kBoldFont); });
}

GameFontLoader::~GameFontLoader() {
  // A game that ends before the bake does still keeps it for the next start.
  if (baking_.valid()) take(true);
}

std::unique_ptr<FontAtlas> GameFontLoader::take(bool wait) {
  if (cached_) return std::move(cached_);
  if (!baking_.valid()) return nullptr;
  if (!wait && baking_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return nullptr;
  try {
    auto baked = std::make_unique<FontAtlas>(baking_.get());
    baked->saveCache(kRegularFont, kBoldFont, cacheFile_);
    return baked;
  } catch (const std::exception& e) {
    log("Labels are not drawn: ", e.what());
    return nullptr;
  }
}

}  // namespace vq::gl
