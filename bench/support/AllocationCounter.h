#pragma once
// Every operator new in this program is counted (replaced in AllocationCounter.cpp, a file of
// its own so the compiler never sees a replaced new and delete inlined side by side).
#include <cstddef>

namespace bench {
std::size_t Allocations();
}
