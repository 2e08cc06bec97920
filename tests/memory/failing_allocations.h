#pragma once
// A test binary that links this has its own global operator new, which can be told to refuse every
// allocation over a size with std::bad_alloc, as a machine whose memory is nearly spent refuses a
// large request while small ones still go through. Only allocation-failure tests link it.

#include <cstddef>

namespace testing_support {

// From now on, an allocation of more than `bytes` throws std::bad_alloc.
void refuseAllocationsOver(std::size_t bytes);
void stopRefusing();
// How many were refused since refuseAllocationsOver.
long allocationsRefused();

}  // namespace testing_support
