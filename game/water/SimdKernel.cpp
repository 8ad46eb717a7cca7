/*
 * Answers which wave kernels this CPU can run, from one AVX2 check whose result is kept after the
 * first call.
 */
#include "game/water/SimdKernel.h"

namespace tide {
namespace {

bool cpuHasAvx2() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    // Other compilers and processors report no AVX2, so they get the portable kernel.
    return false;
#endif
}

}  // namespace

bool isSupported(SimdKernel kernel) { return kernel != SimdKernel::Avx2 || cpuHasAvx2(); }

SimdKernel bestSimdKernel() { return cpuHasAvx2() ? SimdKernel::Avx2 : SimdKernel::Portable; }

const char* simdKernelName(SimdKernel kernel) {
    switch (kernel) {
        case SimdKernel::Scalar: return "scalar";
        case SimdKernel::Portable: return "portable";
        case SimdKernel::Avx2: return "avx2";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace tide
