// What the process's memory allocator is like, for work that hands memory
// from one thread to another.
#pragma once

namespace tabulyx::parallel {

// Whether memory allocated on one thread and freed on another, or built on
// one and read on another in quick turns, costs about what it costs on one
// thread. True with mimalloc (which the command-line host links when it is
// there); false with glibc's allocator, whose arenas make such hand-overs
// slower than doing the work in turn.
bool AllocatorScalesAcrossThreads();

// Overrides what AllocatorScalesAcrossThreads finds, so that tests take the
// threaded paths whatever allocator they run with.
void AssumeAllocatorScalesAcrossThreads(bool scales);

}  // namespace tabulyx::parallel
