/* Building blocks of the module interface tables: parameter kinds and the preprocessor walk over a
 * parameter list. Plain C so that every interface header compiles as C and as C++.
 *
 * A table row is X(NAME, RESULT, PARAMS, NEUTRAL):
 *   NAME     the exported name, plain upper case;
 *   RESULT   the function's own result type (void for nearly every export);
 *   PARAMS   the parameters in declared order, each as (KIND, name); ((NONE, none)) for none;
 *   NEUTRAL  what the host's binding does when the export is missing: a brace block of C++ that may
 *            use the parameter names (TV_NONE for nothing); it must return a value when RESULT is
 *            not void. Only the C++ binding expands it.
 *
 * Kinds (module-side C type in brackets):
 *   I32 [int32_t]  I32P [int32_t*]  I16P [int16_t*]  U8 [uint8_t]  U8P [uint8_t*]  F32 [float]
 *   F32P [float*]  CH [char, one character by value]  EVENT [int32_t eventfd, -1 for none]
 *   TEXT [char*, a read-only text of the caller]  WTEXT [char*, a text the module may overwrite]
 *   BUF [char*, a caller buffer paired with a LEN of the same call]  LEN [int32_t]
 *   BUFn [char*, a buffer into which the module writes up to n characters whatever length it is
 *         given, or that has no length at all: the caller provides n + 1 bytes]
 *   LENn [int32_t, a length that goes with BUFn buffers; the host's binding never passes more than n]
 */
#ifndef TOVRA_INTERFACES_INTERFACEMACROS_H
#define TOVRA_INTERFACES_INTERFACEMACROS_H

#include <stdint.h>

#if defined(__GNUC__)
#define TOVRA_EXPORT __attribute__((visibility("default")))
#else
#define TOVRA_EXPORT
#endif

#ifdef __cplusplus
#define TOVRA_EXTERN_C_BEGIN extern "C" {
#define TOVRA_EXTERN_C_END }
#else
#define TOVRA_EXTERN_C_BEGIN
#define TOVRA_EXTERN_C_END
#endif

#define TV_CAT(a, b) TV_CAT_(a, b)
#define TV_CAT_(a, b) a##b
#define TV_UNPAREN(...) __VA_ARGS__
#define TV_EMPTY()
#define TV_COMMA() ,

#define TV_COUNT(...) TV_COUNT_(__VA_ARGS__, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define TV_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, n, ...) n

/* TV_MAP(m, s, PARAMS): m applied to every (KIND, name) pair, s() between two results. */
#define TV_MAP(m, s, params) TV_MAP_(m, s, TV_UNPAREN params)
#define TV_MAP_(m, s, ...) TV_CAT(TV_MAP_, TV_COUNT(__VA_ARGS__))(m, s, __VA_ARGS__)
#define TV_MAP_1(m, s, x) m x
#define TV_MAP_2(m, s, x, ...) m x s() TV_MAP_1(m, s, __VA_ARGS__)
#define TV_MAP_3(m, s, x, ...) m x s() TV_MAP_2(m, s, __VA_ARGS__)
#define TV_MAP_4(m, s, x, ...) m x s() TV_MAP_3(m, s, __VA_ARGS__)
#define TV_MAP_5(m, s, x, ...) m x s() TV_MAP_4(m, s, __VA_ARGS__)
#define TV_MAP_6(m, s, x, ...) m x s() TV_MAP_5(m, s, __VA_ARGS__)
#define TV_MAP_7(m, s, x, ...) m x s() TV_MAP_6(m, s, __VA_ARGS__)
#define TV_MAP_8(m, s, x, ...) m x s() TV_MAP_7(m, s, __VA_ARGS__)
#define TV_MAP_9(m, s, x, ...) m x s() TV_MAP_8(m, s, __VA_ARGS__)
#define TV_MAP_10(m, s, x, ...) m x s() TV_MAP_9(m, s, __VA_ARGS__)
#define TV_MAP_11(m, s, x, ...) m x s() TV_MAP_10(m, s, __VA_ARGS__)
#define TV_MAP_12(m, s, x, ...) m x s() TV_MAP_11(m, s, __VA_ARGS__)
#define TV_MAP_13(m, s, x, ...) m x s() TV_MAP_12(m, s, __VA_ARGS__)
#define TV_MAP_14(m, s, x, ...) m x s() TV_MAP_13(m, s, __VA_ARGS__)
#define TV_MAP_15(m, s, x, ...) m x s() TV_MAP_14(m, s, __VA_ARGS__)
#define TV_MAP_16(m, s, x, ...) m x s() TV_MAP_15(m, s, __VA_ARGS__)

/* The module-side C parameter list of a row: TV_PARAMS_C(PARAMS). */
#define TV_PARAMS_C(params) TV_MAP(TV_C_PARAM, TV_COMMA, params)
#define TV_C_PARAM(kind, name) TV_CAT(TV_C_, kind)(name)
#define TV_C_NONE(n) void
#define TV_C_I32(n) int32_t n
#define TV_C_I32P(n) int32_t* n
#define TV_C_I16P(n) int16_t* n
#define TV_C_U8(n) uint8_t n
#define TV_C_U8P(n) uint8_t* n
#define TV_C_F32(n) float n
#define TV_C_F32P(n) float* n
#define TV_C_CH(n) char n
#define TV_C_EVENT(n) int32_t n
#define TV_C_TEXT(n) char* n
#define TV_C_WTEXT(n) char* n
#define TV_C_BUF(n) char* n
#define TV_C_LEN(n) int32_t n
#define TV_C_BUF1(n) char* n
#define TV_C_BUF11(n) char* n
#define TV_C_BUF13(n) char* n
#define TV_C_BUF20(n) char* n
#define TV_C_BUF100(n) char* n
#define TV_C_BUF200(n) char* n
#define TV_C_BUF260(n) char* n
#define TV_C_BUF261(n) char* n
#define TV_C_LEN100(n) int32_t n
#define TV_C_LEN200(n) int32_t n

/* Neutral answers, expanded by the C++ binding only. */
#define TV_NONE {}
#define TV_SET(p, v) { *(p) = (v); }
#define TV_SET2(p, v, q, w) { *(p) = (v); *(q) = (w); }
#define TV_TEXT(buf, len, text) { ::tovra::interfaces::PutText((buf), (len), (text)); }
#define TV_FIXTEXT(buf, text) { ::tovra::interfaces::PutText((buf), (text)); }
#define TV_RETURN(v) { return (v); }

/* Declares every row of a table as an exported C function (module side). */
#define TV_DECLARE_EXPORT(NAME, RESULT, PARAMS, NEUTRAL) TOVRA_EXPORT RESULT NAME(TV_PARAMS_C(PARAMS));

#endif
