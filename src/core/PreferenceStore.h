#pragma once
// The platform's persistent key-value store of integers and strings.
#include <string>
#include <string_view>

namespace vq {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(std::string_view key) = 0;
  // The stored integer, or fallback when the key is missing or holds a string.
  virtual int getInt(std::string_view key, int fallback = 0) = 0;
  // The stored string, or fallback when the key is missing or holds an integer.
  virtual std::string getString(std::string_view key, std::string_view fallback = "") = 0;
  // Writes are durable when the call returns.
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual void flush() = 0;
};

}  // namespace vq
