#!/bin/bash
# Usage: tools/armv6-check.sh OBJECT...
#
# Fails when an armhf object file holds code that an ARMv6 processor with VFPv2
# cannot run. A lost compiler flag shows in the build attributes; the
# disassembly scan also catches inline assembly and hand-written sources, which
# can switch the architecture behind the attributes' back.
set -u
objdump=arm-linux-gnueabihf-objdump
readelf=arm-linux-gnueabihf-readelf
failed=0

attribute() { # attribute FILE TAG -> value, empty when the tag is absent
  "$readelf" -A "$1" | sed -n "s/^ *$2: //p" | head -n1
}

complain() {
  echo "$1: $2"
  failed=1
}

check_attributes() {
  local object=$1 value
  value=$(attribute "$object" Tag_CPU_arch)
  [[ $value == v6 ]] || complain "$object" "Tag_CPU_arch is '${value}', not v6"
  value=$(attribute "$object" Tag_FP_arch)
  [[ -z $value || $value == VFPv1 || $value == VFPv2 ]] ||
    complain "$object" "Tag_FP_arch is '$value', beyond VFPv2"
  value=$(attribute "$object" Tag_THUMB_ISA_use)
  [[ $value != Thumb-2 ]] || complain "$object" "Tag_THUMB_ISA_use is Thumb-2"
  value=$(attribute "$object" Tag_Advanced_SIMD_arch)
  [[ -z $value ]] || complain "$object" "Tag_Advanced_SIMD_arch is '$value'"
  value=$(attribute "$object" Tag_ABI_VFP_args)
  [[ $value == "VFP registers" ]] || complain "$object" "not the hard-float calling convention"
}

# The project compiles ARM code only, so any Thumb mapping symbol ($t) means a
# flag went missing somewhere.
check_no_thumb() {
  local object=$1
  if "$readelf" -sW "$object" | awk '$8 ~ /^\$t/ { found = 1 } END { exit !found }'; then
    complain "$object" "holds Thumb code"
  fi
}

# Prints "address: instruction  <- reason" for every instruction that needs
# more than ARMv6 and VFPv2.
beyond_armv6() {
  "$objdump" -d --no-show-raw-insn "$1" | awk -F'\t' '
    NF < 2 || $1 !~ /^ *[0-9a-f]+:$/ { next }
    {
      mnemonic = $2
      operands = $3
      sub(/[;@].*/, "", operands)
      gsub(/<[^>]*>/, "", operands)
      cond = "(eq|ne|cs|hs|cc|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al)?"
      base = mnemonic
      sub(/\..*/, "", base)
      # A branch target is an address, which can read like a register ("d30").
      if (base ~ "^(b|bl|blx|cbz|cbnz)" cond "$")
        operands = ""
      reason = ""
      if (base ~ "^(movw|movt|bfc|bfi|sbfx|ubfx|rbit|mls|sdiv|udiv|pldw|ldrht|strht|ldrsht|ldrsbt)" cond "$")
        reason = "ARMv6T2/ARMv7 instruction"
      else if (base ~ "^(dmb|dsb|isb|clrex|yield|wfe|wfi|sev|dbg|smc|hvc|eret|ldrexb|ldrexh|ldrexd|strexb|strexh|strexd|lda.*|stl.*)" cond "$")
        reason = "ARMv6K/ARMv7/ARMv8 instruction"
      else if (base ~ "^(vcvt[abnpmt]|vrint.*|vsel.*|vmaxnm|vminnm|vfma|vfms|vfnma|vfnms|vjcvt)$")
        reason = "VFPv3/VFPv4/ARMv8 floating point"
      else if (base ~ /^vmov$|^vcvtr?$/ && mnemonic ~ /\.f(16|32|64)/ && operands ~ /#/)
        reason = "VFPv3 immediate or fixed-point form"
      else if (operands ~ /(^|[^a-z0-9_])d(1[6-9]|2[0-9]|3[01])([^0-9]|$)/)
        reason = "register d16-d31 (VFPv3-D32/NEON)"
      else if (operands ~ /(^|[^a-z0-9_])q([0-9]|1[0-5])([^0-9]|$)/)
        reason = "NEON q register"
      else if (base ~ /^v(ld|st)[1-4]$/ || base ~ /^v(orr|and|eor|bic|orn|bsl|bit|bif|swp|mvn|tbl|tbx|ext|zip|uzp|trn|dup)$/)
        reason = "NEON instruction"
      else if (mnemonic ~ /^v[a-z]+\.([iup](8|16|32|64)|[su](8|16|32|64)|8|16)(\.|$)/ && base !~ /^vcvtr?$/)
        reason = "NEON data type"
      else if (mnemonic ~ /^v[a-z]+\..*f32/ && operands !~ /(^|[^a-z0-9_])s[0-9]/ && operands ~ /(^|[^a-z0-9_])d[0-9]/)
        reason = "NEON single-precision vector"
      else if (mnemonic == "vmov" && operands ~ /^ *d[0-9]+, *d[0-9]+ *$/)
        reason = "NEON register move"
      if (reason != "")
        print $1 " " mnemonic "\t" operands "  <- " reason
    }'
}

check_instructions() {
  local object=$1 findings
  findings=$(beyond_armv6 "$object")
  [[ -z $findings ]] || complain "$object" "instructions beyond ARMv6/VFPv2:
$(head -n 20 <<<"$findings")"
}

if (($# == 0)); then
  echo "usage: $0 OBJECT..." >&2
  exit 2
fi
for object in "$@"; do
  check_attributes "$object"
  check_no_thumb "$object"
  check_instructions "$object"
done
exit "$failed"
