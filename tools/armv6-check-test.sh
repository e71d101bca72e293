#!/bin/bash
# Usage: tools/armv6-check-test.sh
#
# Keeps tools/armv6-check.sh honest: assembles code that an ARMv6 with VFPv2
# runs, which must pass as an object and as a linked program, and code that it
# cannot run, every instruction of which must be reported, as must Thumb code
# in a program and a program that hides its instruction sets. A change in
# objdump's or readelf's output would otherwise make the check pass on anything.
set -uo pipefail
check="$(dirname "$0")/armv6-check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

assemble() { # assemble NAME < source
  arm-linux-gnueabihf-as -o "$work/$1.o" - || { echo "cannot assemble $1"; exit 1; }
}

# What the compiler emits for hard-float ARMv6 code: the architecture and the
# calling convention attributes (28 is Tag_ABI_VFP_args).
header='.arm
.arch armv6
.fpu vfpv2
.eabi_attribute 28, 1
'

assemble armv6 <<EOF
$header
f:
  vadd.f64 d0, d1, d2
  vadd.f32 s0, s1, s2
  vmov.32 d0[0], r0
  vmov r0, r1, d0
  vmov d15, r0, r1
  vmov.f64 d0, d1
  vmov s0, r0
  vcvt.s32.f64 s0, d0
  vcvt.f64.s32 d0, s0
  vcvtr.s32.f64 s0, d0
  vcvt.f64.f32 d0, s0
  vcvt.f32.u32 s0, s0
  vmrs APSR_nzcv, fpscr
  vcmpe.f64 d0, #0
  vpush {d8-d15}
  vldmia r0!, {d0-d15}
  vsqrt.f64 d0, d1
  vmla.f64 d0, d1, d2
  nop
  ldrex r0, [r1]
  strex r2, r0, [r1]
  rev r0, r1
  uxtb r0, r1
  smlad r0, r1, r2, r3
  usat r0, #8, r1
  uadd8 r0, r1, r2
  ldrd r0, r1, [r2]
  pld [r0]
  beq far
.org 0xd30
far:
  bx lr
EOF

beyond=(
  "movw r0, #1" "movteq r0, #1" "ubfx r0, r1, #3, #5" "bfi r0, r1, #3, #5" "mls r0, r1, r2, r3"
  "sdiv r0, r1, r2" "dmb ish" "clrex" "wfi"
  "vmov.f64 d0, #1.0" "vmov.f32 s0, #1.0" "vcvt.f32.s32 s0, s0, #16" "vfma.f64 d0, d1, d2"
  "vcvtb.f32.f16 s0, s1" "vabs.f64 d16, d14" "vldr d31, [r0]"
  "vadd.f32 d0, d1, d2" "vadd.i32 q0, q1, q2" "vmov d0, d1" "vmax.s32 d0, d1, d2"
  "vshr.u64 d0, d1, #3" "vmov.8 d0[1], r0" "vdup.32 d0, r0" "vcvt.s32.f32 d0, d0"
  "vld1.32 {d0}, [r0]" "vst1.8 {d0}, [r0]"
)
for i in "${!beyond[@]}"; do
  printf '.arm\n.arch armv8-a\n.fpu neon-fp-armv8\n.arch_extension idiv\nf:\n  %s\n' "${beyond[i]}" |
    assemble "beyond$i"
done

assemble thumb <<EOF
$header
.thumb
.global thumb_helper
.thumb_func
thumb_helper:
  bx lr
EOF

# Thumb code outside any function, as in the linker's interworking stubs.
assemble thumb-stub <<EOF
$header
.thumb
  bx lr
EOF

link() { # link NAME OBJECT...
  arm-linux-gnueabihf-ld -e 0 -o "$work/$1" "${@:2}" || { echo "cannot link $1"; exit 1; }
}
link armv6-program "$work/armv6.o"
link mixed-program "$work/armv6.o" "$work/thumb.o"
arm-linux-gnueabihf-strip -o "$work/stripped-program" "$work/armv6-program"
# Without its mapping symbol, a Thumb function still shows by its odd address.
# shellcheck disable=SC2016 # the symbol's name
arm-linux-gnueabihf-objcopy -N '$t' "$work/mixed-program" "$work/unmarked-program"

reports() { # reports FILE TEXT: whether the check rejects FILE, saying TEXT
  local output
  output=$("$check" "$1") && { echo "$1 passed the check"; return 1; }
  grep -qF -- "$2" <<<"$output" || { echo "$1 was not reported as '$2':"; echo "$output"; return 1; }
}

for file in armv6.o armv6-program; do
  if ! output=$("$check" "$work/$file"); then
    echo "ARMv6 code was rejected in $file:"
    echo "$output"
    failed=1
  fi
done

for i in "${!beyond[@]}"; do
  output=$("$check" "$work/beyond$i.o")
  if [[ $(grep -c -- '<-' <<<"$output") != 1 ]]; then
    echo "'${beyond[i]}' was not reported as beyond ARMv6:"
    echo "$output"
    failed=1
  fi
done
output=$("$check" "$work/beyond0.o")
for tag in Tag_CPU_arch Tag_FP_arch Tag_THUMB_ISA_use Tag_Advanced_SIMD_arch; do
  grep -q "$tag" <<<"$output" || { echo "$tag was not reported"; failed=1; }
done

reports "$work/thumb.o" "holds Thumb code: thumb_helper" || failed=1
reports "$work/thumb-stub.o" "holds Thumb code: .text+00000000" || failed=1
reports "$work/mixed-program" "holds Thumb code: thumb_helper" || failed=1
reports "$work/unmarked-program" "holds Thumb code: thumb_helper" || failed=1
reports "$work/stripped-program" "no mapping symbol tells ARM from Thumb at the start of: .text" || failed=1

((failed == 0)) && echo "armv6-check: passes ARMv6 code, reports every probe beyond it and all Thumb code"
exit "$failed"
