#pragma once
// The game's lettering for a start that should not wait for it: read from the cache at
// once (a few milliseconds), or, on a machine's first start, baked on a thread of its own
// (about 200 ms) while the window opens and the first frames show without labels.
#include <filesystem>
#include <future>
#include <memory>

#include "platform/gl/Font.h"

namespace vq::gl {

class GameFontLoader {
 public:
  // Starts reading kRegularFont and kBoldFont through the cache in cacheDir.
  explicit GameFontLoader(std::filesystem::path cacheDir);
  // Waits for a bake still going, to write it to the cache.
  ~GameFontLoader();
  GameFontLoader(const GameFontLoader&) = delete;
  GameFontLoader& operator=(const GameFontLoader&) = delete;

  // Whether the atlas is still to be taken.
  bool pending() const { return cached_ != nullptr || baking_.valid(); }
  // The atlas when it is there (waiting for the bake if asked to), written to the cache
  // for the next start; null while it is being baked, once taken, and (logged) when the
  // fonts cannot be used.
  std::unique_ptr<FontAtlas> take(bool wait);

 private:
  std::filesystem::path cacheFile_;
  std::unique_ptr<FontAtlas> cached_;
  std::future<FontAtlas> baking_;
};

}  // namespace vq::gl
