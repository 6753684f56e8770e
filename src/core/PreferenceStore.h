#pragma once
// The platform's persistent key-value store of integers and strings.
#include <string>
#include <string_view>
#include <type_traits>

namespace vq {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(std::string_view key) = 0;
  // The stored integer, or fallback when the key is missing or holds a string.
  virtual int getInt(std::string_view key, int fallback = 0) = 0;
  // The stored string, or fallback when the key is missing or holds an integer.
  virtual std::string getString(std::string_view key, std::string_view fallback = "") = 0;
  // Writes are durable when the call returns, or inside a batch when the batch ends.
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void flush() = 0;

  // Saves the writes made by `writes` together: after a crash or a failed save either
  // all of them are kept or none. Reads inside see the writes made before them.
  // `writes` may return false to keep none of them; batch returns whether they were
  // kept. A batch inside a batch is part of the outer one.
  template <class Writes>
  bool batch(Writes&& writes) {
    beginBatch();
    bool keep = true;
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<Writes&>>) {
        writes();
      } else {
        keep = writes();
      }
    } catch (...) {
      endBatch(false);
      throw;
    }
    endBatch(keep);
    return keep;
  }

 protected:
  virtual void beginBatch() = 0;
  // Saves the writes since the matching beginBatch, or drops them when keep is false.
  virtual void endBatch(bool keep) = 0;
};

}  // namespace vq
