#include "memory/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {

// One thread: the tests that refuse allocations run nothing beside them.
bool refusing = false;
std::size_t limit = 0;
long refused = 0;

void* allocate(std::size_t size) {
    if (refusing && size > limit) {
        ++refused;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace testing_support {

void refuseAllocationsOver(std::size_t bytes) {
    limit = bytes;
    refused = 0;
    refusing = true;
}

void stopRefusing() { refusing = false; }
long allocationsRefused() { return refused; }

}  // namespace testing_support

// Every form the library may call, so that what is allocated here is freed here (a sanitizer's own
// operator delete would take malloc's blocks for a mismatch).
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
