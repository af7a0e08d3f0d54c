#pragma once

namespace railslide::bench {

// Every operator new in the benchmark program so far, so a benchmark can report allocations
// per iteration next to its time.
long Allocations();

}  // namespace railslide::bench
