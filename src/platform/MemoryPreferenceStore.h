#pragma once
// A preference store that lives in memory, for tests of game code: the same rules for
// integers and strings as the store on disk, its other tables too, and the stored values
// in view.
#include <map>
#include <memory>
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

  // A table of its own for a part of the game, as the store on disk has: apart from these
  // values, but its writes join this store's batches. Made on first use.
  MemoryPreferenceStore& table(std::string_view name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) {
      it = tables_.emplace(std::string(name), std::make_unique<MemoryPreferenceStore>()).first;
      it->second->owner_ = this;
    }
    return *it->second;
  }

 protected:
  void beginBatch() override {
    if (owner_) return owner_->beginBatch();
    Saved saved{values_, {}};
    for (const auto& [name, table] : tables_) saved.tables.emplace(name, table->values_);
    before_.push_back(std::move(saved));
  }
  void endBatch(bool keep) override {
    if (owner_) return owner_->endBatch(keep);
    if (!keep) {
      Saved& saved = before_.back();
      values_ = std::move(saved.values);
      for (auto& [name, table] : tables_) {
        const auto it = saved.tables.find(name);
        table->values_ = it == saved.tables.end() ? Values() : std::move(it->second);
      }
    }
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

  struct Saved {
    Values values;
    std::map<std::string, Values, std::less<>> tables;
  };

  Values values_;
  std::map<std::string, std::unique_ptr<MemoryPreferenceStore>, std::less<>> tables_;
  // The store whose batches a table's writes join; null for the store itself.
  MemoryPreferenceStore* owner_ = nullptr;
  // What the store and its tables held when each open batch began.
  std::vector<Saved> before_;
};

}  // namespace vq
