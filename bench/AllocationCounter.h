#pragma once
// Counts heap allocations of a benchmark program by replacing the global operator new.
// Include it in exactly one file of a program (each bench/*.cpp is a program of its own).
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<unsigned long long> gAllocations{0};

// GCC pairs our malloc-backed new with free in these deletes and sees a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
