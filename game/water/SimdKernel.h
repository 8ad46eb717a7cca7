#pragma once
// The sea's batch kernels come in three builds that give the same results and differ only in
// speed: Scalar (one value at a time, the reference), Portable (four lanes of plain vector
// arithmetic: SSE2 on x86-64, NEON on phones) and Avx2 (eight lanes, when the CPU has AVX2).
namespace tide {

enum class SimdKernel { Scalar, Portable, Avx2 };

/// Whether this CPU runs the kernel (Scalar and Portable always do).
bool isSupported(SimdKernel kernel);
/// The fastest kernel this CPU runs.
SimdKernel bestSimdKernel();
const char* simdKernelName(SimdKernel kernel);

}  // namespace tide
