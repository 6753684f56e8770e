#pragma once
// A small number for each type that asks for one: the index of that type in the world's
// tables of contexts and live instances.
#include <atomic>
#include <cstddef>

namespace vq {

namespace detail {
inline size_t nextTypeSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}
}  // namespace detail

template <class T>
size_t typeSlot() {
  static const size_t slot = detail::nextTypeSlot();
  return slot;
}

}  // namespace vq
