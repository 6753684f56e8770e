#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace vq::bullet {

namespace {

// Every block starts with a header saying where it came from; 16 bytes of it keep the
// payload at the 16-byte alignment Bullet asks for.
struct alignas(16) Header {
  void* base;         // what the heap returned, for blocks that go back to it
  int32_t sizeClass;  // -1: straight from the heap
};

// Blocks of 64, 128, ... 4096 bytes, header included. Bullet's steady traffic is tree
// nodes and proxies (under 128 bytes); bigger blocks are arrays that grow once.
constexpr size_t kSmallestBlock = 64;
constexpr int kClasses = 7;
// Fresh blocks are cut from chunks of this size, which are never given back.
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

class FreeLists {
 public:
  void* allocate(size_t size, size_t alignment) {
    const size_t total = size + sizeof(Header);
    int sizeClass = 0;
    while (sizeClass < kClasses && (kSmallestBlock << sizeClass) < total) sizeClass++;
    if (alignment > alignof(Header) || sizeClass == kClasses) return fromHeap(size, alignment);
    FreeBlock* block;
    {
      std::lock_guard lock(mutex_);
      if (!free_[sizeClass]) refill(sizeClass);
      block = free_[sizeClass];
      free_[sizeClass] = block->next;
    }
    auto* header = reinterpret_cast<Header*>(block);
    header->base = nullptr;
    header->sizeClass = sizeClass;
    return header + 1;
  }

  void release(void* payload) {
    if (!payload) return;
    Header* header = static_cast<Header*>(payload) - 1;
    if (header->sizeClass < 0) {
      std::free(header->base);
      return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(header);
    std::lock_guard lock(mutex_);
    block->next = free_[header->sizeClass];
    free_[header->sizeClass] = block;
  }

 private:
  static void* fromHeap(size_t size, size_t alignment) {
    alignment = std::max(alignment, alignof(Header));
    void* base = std::malloc(size + alignment + sizeof(Header));
    if (!base) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(base) + sizeof(Header);
    auto* header = reinterpret_cast<Header*>((start + alignment - 1) / alignment * alignment) - 1;
    header->base = base;
    header->sizeClass = -1;
    return header + 1;
  }

  void refill(int sizeClass) {
    const size_t blockBytes = kSmallestBlock << sizeClass;
    auto* chunk = static_cast<char*>(std::aligned_alloc(alignof(Header), kChunkBytes));
    if (!chunk) throw std::bad_alloc();
    for (size_t at = 0; at + blockBytes <= kChunkBytes; at += blockBytes) {
      auto* block = reinterpret_cast<FreeBlock*>(chunk + at);
      block->next = free_[sizeClass];
      free_[sizeClass] = block;
    }
  }

  std::mutex mutex_;
  FreeBlock* free_[kClasses] = {};
};

// Never destroyed: Bullet objects with static lifetime may free blocks at exit.
FreeLists& freeLists() {
  static FreeLists* lists = new FreeLists;
  return *lists;
}

void* allocateAligned(size_t size, int alignment) {
  return freeLists().allocate(size, static_cast<size_t>(alignment));
}
void* allocate(size_t size) {
  return freeLists().allocate(size, alignof(Header));
}
void release(void* p) {
  freeLists().release(p);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

void useGamePools() {
  if (kSanitized) return;
  static std::once_flag once;
  std::call_once(once, [] {
    freeLists();
    btAlignedAllocSetCustom(allocate, release);
    btAlignedAllocSetCustomAligned(allocateAligned, release);
  });
}

}  // namespace vq::bullet
