#pragma once
// The heaps the process's threads allocate from.

namespace pelmora {

// Makes the threads share two heaps, before any thread but the first has allocated. The C
// library otherwise gives a thread that allocates while another does a heap of its own, up to
// eight a core, and keeps what is freed there for that heap's later use: the scan's and the
// extraction's threads each left such memory behind, and a split's peak grew with the size of
// its source by half as much again as its own bookkeeping made it grow. A second heap spares
// the threads most of the waiting that one would cost.
void ShareHeaps();

}  // namespace pelmora
