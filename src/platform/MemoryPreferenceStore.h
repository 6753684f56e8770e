#pragma once
// A preference store that lives in memory, for tests of game code: the same rules for
// integers and strings as the store on disk, and the stored values in view.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/PreferenceStore.h"

namespace vq {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  bool hasKey(std::string_view key) override { return values_.find(key) != values_.end(); }

  int getInt(std::string_view key, int fallback = 0) override {
    const auto it = values_.find(key);
    const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : fallback;
  }

  std::string getString(std::string_view key, std::string_view fallback = "") override {
    const auto it = values_.find(key);
    const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
  }

  void setInt(std::string_view key, int value) override { put(key, value); }
  void setString(std::string_view key, std::string_view value) override { put(key, std::string(value)); }
  void flush() override {}

  const Values& values() const { return values_; }

 protected:
  void beginBatch() override { before_.push_back(values_); }
  void endBatch(bool keep) override {
    if (!keep) values_ = std::move(before_.back());
    before_.pop_back();
  }

 private:
  void put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), std::move(value));
    } else {
      it->second = std::move(value);
    }
  }

  Values values_;
  // What the store held when each open batch began.
  std::vector<Values> before_;
};

}  // namespace vq
