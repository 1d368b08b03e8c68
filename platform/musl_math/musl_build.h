/* Read before every file of musl's math (-include): what musl's own build gives its sources
 * and the C library's headers here do not. */
#ifndef PAINTBALL_MUSL_BUILD_H
#define PAINTBALL_MUSL_BUILD_H

/* The C library's declarations first, so that the renames below reach musl's code alone:
 * glibc's <math.h> declares functions of its own called __sin and __cos. */
#define _GNU_SOURCE 1
#include <math.h>
#include <stdint.h>
#include <float.h>

/* One result whatever the processor offers: a fused multiply-add rounds once where musl's
 * portable path rounds twice, so the fused path is never taken (nor contracted, -ffp-contract=off). */
#undef __FP_FAST_FMA
#undef __FP_FAST_FMAF

#define hidden __attribute__((__visibility__("hidden")))
#define weak __attribute__((__weak__))
#define weak_alias(old, new) extern __typeof(old) new __attribute__((__weak__, __alias__(#old)))

/* musl's kernels and tables under names of their own: emscripten's C library holds the same
 * names, and its archive would otherwise bring a second copy of some of them. */
#define __sin paintball_musl_sin_kernel
#define __cos paintball_musl_cos_kernel
#define __tan paintball_musl_tan_kernel
#define __sindf paintball_musl_sindf_kernel
#define __cosdf paintball_musl_cosdf_kernel
#define __tandf paintball_musl_tandf_kernel
#define __rem_pio2 paintball_musl_rem_pio2
#define __rem_pio2f paintball_musl_rem_pio2f
#define __rem_pio2_large paintball_musl_rem_pio2_large
#define __math_oflow paintball_musl_math_oflow
#define __math_uflow paintball_musl_math_uflow
#define __math_xflow paintball_musl_math_xflow
#define __math_divzero paintball_musl_math_divzero
#define __math_invalid paintball_musl_math_invalid
#define __math_oflowf paintball_musl_math_oflowf
#define __math_uflowf paintball_musl_math_uflowf
#define __math_xflowf paintball_musl_math_xflowf
#define __math_divzerof paintball_musl_math_divzerof
#define __math_invalidf paintball_musl_math_invalidf
#define __exp_data paintball_musl_exp_data
#define __log_data paintball_musl_log_data
#define __pow_log_data paintball_musl_pow_log_data
#define __exp2f_data paintball_musl_exp2f_data
#define __logf_data paintball_musl_logf_data
#define __powf_log2_data paintball_musl_powf_log2_data

/* Declared by musl's libm.h though not compiled here; glibc declares some of these names too. */
#define __sinl paintball_musl_sinl_kernel
#define __cosl paintball_musl_cosl_kernel
#define __tanl paintball_musl_tanl_kernel
#define __rem_pio2l paintball_musl_rem_pio2l
#define __polevll paintball_musl_polevll
#define __p1evll paintball_musl_p1evll
#define __expo2 paintball_musl_expo2
#define __expo2f paintball_musl_expo2f
#define __lgamma_r paintball_musl_lgamma_r
#define __lgammaf_r paintball_musl_lgammaf_r
#define __math_invalidl paintball_musl_math_invalidl

#endif
