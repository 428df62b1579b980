#pragma once
// Replaces the global allocation functions of the one program that includes
// this header (include it in exactly one source file) with forms that count
// the allocations made while counting is on. Used to prove that a piece of
// code allocates nothing.

#include <cstdlib>
#include <new>

// Both sides of every pair are malloc/free; GCC cannot see that through
// inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace counting_new {
inline bool counting = false;
inline long allocations = 0;

inline void* Allocate(size_t size) noexcept
{
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}

// Counts the allocations made while it lives.
class Scope {
public:
    Scope()
    {
        allocations = 0;
        counting = true;
    }
    ~Scope() { counting = false; }
    long Count() const { return allocations; }
};
}  // namespace counting_new

void* operator new(size_t size)
{
    if (void* p = counting_new::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    if (void* p = counting_new::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return counting_new::Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return counting_new::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
