// The baked font atlas kept in the data directory, so that a start reads a megabyte
// (about a millisecond) instead of baking 448 distance-field glyphs (about 170 ms).
//
// A cache rather than a bake at build time: the game reads the installed font at run
// time, and a cache keyed by the font files follows it when the font package changes;
// a build-time bake would need a host tool when cross-compiling and a megabyte array
// compiled into every build, the sanitizer builds too. The price is one bake on a
// machine's first start.
//
// The file, in the machine's own byte order: "VQFA", the version, the key (the font
// files' paths, sizes and times and the atlas's parameters), the atlas's size and
// metrics, the glyphs, the pixels, and a checksum of everything before it. A file that
// does not match in every part is baked anew and written over, never half trusted.
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "core/Log.h"
#include "platform/gl/Font.h"

namespace vq::gl {

namespace {
constexpr char kMagic[4] = {'V', 'Q', 'F', 'A'};
// One more whenever the bake or the layout of this file changes.
constexpr uint32_t kVersion = 1;

// The font files as the file system knows them, and the atlas's parameters; empty when
// a file cannot be looked at (the bake then says why).
std::string cacheKey(const std::string (&paths)[2], const std::string& parameters) {
  std::string key = parameters;
  for (const std::string& path : paths) {
    std::error_code sizeError, timeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    const auto time = std::filesystem::last_write_time(path, timeError);
    if (sizeError || timeError) return {};
    key += "\n" + path + " " + std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
  }
  return key;
}

uint64_t checksum(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0x100000001b3u;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3u;
  return h;
}

template <class T>
void put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads the parts of a cache file in order; every read past the end fails.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& value) {
    return get(&value, sizeof value);
  }
  bool get(void* to, size_t size) {
    if (size > bytes_.size() - at_) return false;
    std::memcpy(to, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool skip(std::string_view expected) {
    if (bytes_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }
  size_t at() const { return at_; }
  size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The whole file; empty when there is none, or something else is in its place.
std::string readAll(const std::filesystem::path& path) {
  constexpr uintmax_t kLargest = 16u << 20;  // a few times a real cache
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargest) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

// Written beside the cache and renamed over it, so that a start that stops half-way, or
// another game writing at the same time, never leaves half a file.
void writeCache(const std::string& bytes, const std::filesystem::path& path) {
  const std::filesystem::path partial = path.string() + "." + std::to_string(getpid());
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out.flush()) {
      std::error_code ec;
      std::filesystem::rename(partial, path, ec);
      if (!ec) return;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  log("Cannot cache the font atlas in ", path.string());
}
}  // namespace

std::string FontAtlas::cacheBytes(std::string_view key) const {
  std::string out;
  out.reserve(pixels_.size() + sizeof faces_ + key.size() + 64);
  out.append(kMagic, sizeof kMagic);
  put(out, kVersion);
  put(out, static_cast<uint32_t>(key.size()));
  out.append(key);
  put(out, width_);
  put(out, height_);
  put(out, ascent_);
  put(out, descent_);
  for (const Face& face : faces_) put(out, face.glyphs);
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
  put(out, checksum(out));
  return out;
}

std::optional<FontAtlas> FontAtlas::fromCacheBytes(std::string_view bytes, std::string_view key) {
  Reader in(bytes);
  uint32_t version = 0, keySize = 0;
  if (!in.skip({kMagic, sizeof kMagic}) || !in.get(version) || version != kVersion || !in.get(keySize) ||
      keySize != key.size() || !in.skip(key))
    return std::nullopt;
  FontAtlas atlas;
  if (!in.get(atlas.width_) || !in.get(atlas.height_) || !in.get(atlas.ascent_) || !in.get(atlas.descent_))
    return std::nullopt;
  // The bake makes a power-of-two height no taller than the atlas is wide.
  if (atlas.width_ != kWidth || atlas.height_ <= 0 || atlas.height_ > kWidth ||
      (atlas.height_ & (atlas.height_ - 1)) != 0)
    return std::nullopt;
  for (Face& face : atlas.faces_)
    if (!in.get(face.glyphs)) return std::nullopt;
  const size_t pixelCount = static_cast<size_t>(atlas.width_) * static_cast<size_t>(atlas.height_);
  if (in.left() != pixelCount + sizeof(uint64_t)) return std::nullopt;
  atlas.pixels_.resize(pixelCount);
  in.get(atlas.pixels_.data(), pixelCount);
  const size_t summed = in.at();
  uint64_t sum = 0;
  if (!in.get(sum) || sum != checksum(bytes.substr(0, summed))) return std::nullopt;
  return atlas;
}

namespace {
std::string atlasKey(const std::string& regularPath, const std::string& boldPath, const std::string& parameters) {
  const std::string paths[2] = {regularPath, boldPath};
  return cacheKey(paths, parameters);
}
}  // namespace

std::string FontAtlas::parameters() {
  return "line height " + std::to_string(kLineHeight) + ", padding " + std::to_string(kPadding) + ", code points " +
         std::to_string(kFirst) + " to " + std::to_string(kLast) + ", width " + std::to_string(kWidth);
}

std::optional<FontAtlas> FontAtlas::fromCache(const std::string& regularPath, const std::string& boldPath,
                                              const std::filesystem::path& cacheFile) {
  const std::string key = atlasKey(regularPath, boldPath, parameters());
  if (key.empty()) return std::nullopt;
  return fromCacheBytes(readAll(cacheFile), key);
}

void FontAtlas::saveCache(const std::string& regularPath, const std::string& boldPath,
                          const std::filesystem::path& cacheFile) const {
  const std::string key = atlasKey(regularPath, boldPath, parameters());
  if (!key.empty()) writeCache(cacheBytes(key), cacheFile);
}

FontAtlas FontAtlas::cached(const std::string& regularPath, const std::string& boldPath,
                            const std::filesystem::path& cacheFile) {
  if (std::optional<FontAtlas> atlas = fromCache(regularPath, boldPath, cacheFile)) return std::move(*atlas);
  FontAtlas baked(regularPath, boldPath);
  baked.saveCache(regularPath, boldPath, cacheFile);
  return baked;
}

}  // namespace vq::gl
