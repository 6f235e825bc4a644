#pragma once
// Trigonometry that gives the same bits on every CPU and C library. The C library's tanf,
// asinf, acosf, atanf and atan2f differ in the last bits between x86-64 and 64-bit ARM, and
// sinf and cosf between glibc and the web build's libc, which is enough to split a fight's
// state; these use only + - * / and sqrt (exact in IEEE arithmetic) in double precision, so
// their float results agree everywhere. exp, log, pow and sqrt agree already (tools/mathprobe).

namespace engine::portable {

float Atan(float x);
float Atan2(float y, float x);
float Asin(float x);  // x clamped to [-1, 1]
float Acos(float x);  // x clamped to [-1, 1]
float Sin(float x);
float Cos(float x);
float Tan(float x);

}  // namespace engine::portable
