#pragma once

namespace railslide::testing {

// Every operator new in this program so far. A program that links AllocationCounter.cpp
// replaces the global operator new with a counting one, so a test can assert that steady
// frames allocate nothing and a benchmark can report allocations next to its time.
long Allocations();
// Bytes held through operator new now and at most so far: the program's own heap, apart from
// what C libraries (the GL driver among them) take with malloc.
long LiveBytes();
long PeakBytes();

}  // namespace railslide::testing
