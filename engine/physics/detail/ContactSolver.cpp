#include "engine/physics/detail/ContactSolver.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tw::detail {

#if defined(__SSE2__)
namespace {

// Bullet as packaged keeps its solver bodies only 8-byte aligned.
__m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
void store(btVector3& v, __m128 x) { _mm_storeu_ps(v.m_floats, x); }

/// The sum of the first three lanes (the fourth is padding).
float sum3(__m128 x) {
    const __m128 y = _mm_add_ss(x, _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(_mm_add_ss(y, _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 2, 2, 2))));
}

/// Adds the row's impulse to the velocity changes of one of its bodies.
void push(btSolverBody& body, const btVector3& normal, const btVector3& angular, __m128 impulse) {
    if (!body.m_originalBody) return;  // the shared fixed body never moves
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(load(normal), load(body.internalGetInvMass())), load(body.m_linearFactor));
    store(body.internalGetDeltaLinearVelocity(),
          _mm_add_ps(load(body.internalGetDeltaLinearVelocity()), _mm_mul_ps(linear, impulse)));
    const __m128 turn = _mm_mul_ps(load(angular), _mm_mul_ps(impulse, load(body.m_angularFactor)));
    store(body.internalGetDeltaAngularVelocity(), _mm_add_ps(load(body.internalGetDeltaAngularVelocity()), turn));
}

/// One projected Gauss-Seidel step on one row, as Bullet's reference: the impulse that cancels
/// the row's velocity error, clamped to its limits; returns the velocity change it made.
template <bool kUpperLimit>
btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    const __m128 along = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal1), load(a.internalGetDeltaLinearVelocity())),
                   _mm_mul_ps(load(c.m_relpos1CrossNormal), load(a.internalGetDeltaAngularVelocity()))),
        _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal2), load(b.internalGetDeltaLinearVelocity())),
                   _mm_mul_ps(load(c.m_relpos2CrossNormal), load(b.internalGetDeltaAngularVelocity()))));
    const btScalar applied = c.m_appliedImpulse;
    btScalar delta = c.m_rhs - applied * c.m_cfm - sum3(along) * c.m_jacDiagABInv;
    const btScalar total = applied + delta;
    if (total < c.m_lowerLimit) {
        delta = c.m_lowerLimit - applied;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kUpperLimit && total > c.m_upperLimit) {
        delta = c.m_upperLimit - applied;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = total;
    }
    const __m128 impulse = _mm_set_ps(0.0f, delta, delta, delta);
    push(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
    push(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
    return delta * (btScalar(1) / c.m_jacDiagABInv);
}

}  // namespace

#endif

btScalar ContactSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                     btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    // Bullet sizes its pools to each new largest island exactly, so a hold whose contacts creep
    // up allocates step after step; room for twice as many (and for a packed hold from the
    // start, some hundred kB) makes a steady scene allocate none.
    static constexpr int kContactRoom = 2048;
    int contacts = 0;
    for (int i = 0; i < numManifolds; ++i) contacts += manifolds[i]->getNumContacts();
    auto keepRoom = [](auto& pool, int needed) {
        if (pool.capacity() < needed) pool.reserve(std::max(needed * 2, kContactRoom));
    };
    keepRoom(m_tmpSolverBodyPool, numBodies + 1);
    keepRoom(m_tmpSolverContactConstraintPool, contacts);
    keepRoom(m_orderTmpConstraintPool, contacts);
    keepRoom(m_tmpSolverContactFrictionConstraintPool, contacts * 2);
    keepRoom(m_orderFrictionConstraintPool, contacts * 2);
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
#if defined(__SSE2__)
    setConstraintRowSolverGeneric(&solveRow<true>);
    setConstraintRowSolverLowerLimit(&solveRow<false>);
#endif
    return result;
}

}  // namespace tw::detail
