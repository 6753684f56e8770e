#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VQ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_ASAN 1
#endif
#endif

namespace {
std::atomic<uint64_t> count{0};
}

namespace testsupport {

uint64_t allocations() {
  return count.load(std::memory_order_relaxed);
}

#ifdef VQ_ASAN
bool countsAllocations() {
  return false;
}
#else
bool countsAllocations() {
  return true;
}
#endif

}  // namespace testsupport

// The program defines malloc and its relatives itself: glibc lets a program replace them,
// and every shared library (libstdc++'s operator new, Bullet, SDL, Mesa) then calls
// these. Each one counts and forwards to glibc's own allocator.
#ifndef VQ_ASAN
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
  count.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size) noexcept {
  count.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}

// A realloc that only shrinks or frees still goes to the allocator: it counts too.
void* realloc(void* p, std::size_t size) noexcept {
  count.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}

void free(void* p) noexcept {
  __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  count.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  count.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  count.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  count.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(4096, size);
}
}
#endif
