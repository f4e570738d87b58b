#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Kept in its own file: with the definitions out of sight the compiler cannot inline them into
// the tests and mistake the malloc/free pairing for a mismatch.
namespace {
std::atomic<long> count{0};
}

void* operator new(std::size_t n) {
    ++count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

long zd::text::allocation_count() {
    return count.load();
}
