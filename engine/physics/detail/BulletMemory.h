#pragma once
// Bullet's memory from recycled blocks: the small blocks a step asks for (contact algorithms,
// broadphase nodes, compound children) come from free lists kept by size instead of the heap, so
// a steady physics step allocates nothing once the world has been running a while. Blocks are
// kept for reuse, never handed back: the memory stays at the peak the world has needed. Off in
// sanitizer builds, where the heap's own checks should see Bullet's blocks.
namespace tw::detail {

/// Routes Bullet's allocations through the free lists; call before Bullet allocates anything
/// (a static initialiser of the physics system does).
void installBulletMemory();

}  // namespace tw::detail
