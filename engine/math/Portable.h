#pragma once
// Inverse trigonometry and tan that give the same bits on every CPU. The C library's
// tanf, asinf, acosf, atanf and atan2f differ in the last bits between x86-64 and 64-bit
// ARM, which is enough to split a fight's state; these use only + - * / and sqrt (exact in
// IEEE arithmetic) in double precision, so their float results agree everywhere.
// sin, cos, exp, log, pow and sqrt were checked to agree already (tools/mathprobe).

namespace engine::portable {

float Atan(float x);
float Atan2(float y, float x);
float Asin(float x);  // x clamped to [-1, 1]
float Acos(float x);  // x clamped to [-1, 1]
float Tan(float x);

}  // namespace engine::portable
