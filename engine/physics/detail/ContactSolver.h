#pragma once
// Bullet's sequential impulse solver, with the one small function it runs per constraint row
// and iteration (most of its time) in SSE2 where the processor has it (every x86-64 one): the
// library as packaged runs that row in scalar code. The maths is Bullet's reference row;
// elsewhere the solver keeps its own. Internal to the physics module.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace tw::detail {

class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    // Bullet picks its row functions again whenever the solver mode changes, here.
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
};

}  // namespace tw::detail
