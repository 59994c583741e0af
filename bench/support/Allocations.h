// Heap allocations counted by the benchmarks' replacement of the global operator new.
#pragma once

namespace bench_support {

// The number of allocations since the program started.
long long Allocations();

}  // namespace bench_support
