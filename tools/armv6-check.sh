#!/bin/bash
# Usage: tools/armv6-check.sh FILE...
#
# Fails when an armhf object file or linked program holds code that an ARMv6
# processor with VFPv2 cannot run. A lost compiler flag shows in the build
# attributes; the disassembly scan also catches inline assembly and
# hand-written sources, which can switch the architecture behind the
# attributes' back. In a program it covers every executable section, so also
# what the linker took from the system: start files and static helpers.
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

# Prints "thumb NAME" for every function that holds Thumb code and "unmapped
# SECTION" for every executable section that does not begin with a mapping
# symbol. The mapping symbols ($a ARM, $t Thumb, $d data) tell the two
# instruction sets apart, for the disassembler too; a Thumb function's symbol
# also has an odd address. Addresses are compared as the fixed-width hex that
# readelf prints.
instruction_states() {
  "$readelf" -SW -sW "$1" | sed 's/\[ *\([0-9]*\)\]/\1/' | awk '
    BEGIN { split("0 0 2 2 4 4 6 6 8 8 a a c c e e", even, " ")
            digits = "0123456789abcdef" }
    function clear_thumb_bit(address,  last) {
      last = substr(address, length(address))
      return substr(address, 1, length(address) - 1) even[index(digits, last)]
    }
    /^Section Headers:/ { part = "sections"; next }
    /^Symbol table/ { part = "symbols"; next }
    part == "sections" && $8 ~ /X/ && $6 !~ /^0+$/ { start[$1] = $4; section[$1] = $2 }
    part == "symbols" && $1 ~ /^[0-9]+:$/ && $7 ~ /^[0-9]+$/ {
      if ($8 ~ /^\$[atd](\.|$)/) {
        if (($7 in start) && $2 == start[$7]) mapped[$7] = 1
        if ($8 ~ /^\$t/) { thumb_count++; thumb_at[thumb_count] = $2; thumb_in[thumb_count] = $7 }
      } else if ($4 == "FUNC") {
        if ($2 ~ /[13579bdf]$/) print "thumb " $8
        function_count++
        function_at[function_count] = clear_thumb_bit($2)
        function_in[function_count] = $7
        function_name[function_count] = $8
      }
    }
    END {
      for (i = 1; i <= thumb_count; i++) {
        name = (thumb_in[i] in section ? section[thumb_in[i]] : "section " thumb_in[i]) "+" thumb_at[i]
        best = ""
        for (j = 1; j <= function_count; j++)
          if (function_in[j] == thumb_in[i] && function_at[j] <= thumb_at[i] && function_at[j] > best) {
            best = function_at[j]
            name = function_name[j]
          }
        print "thumb " name
      }
      for (i in start)
        if (!mapped[i]) print "unmapped " section[i]
    }' | sort -u
}

# The project's code is ARM code only, and so must be whatever is linked to it.
check_instruction_states() {
  local file=$1 states thumb unmapped
  states=$(instruction_states "$file")
  thumb=$(sed -n 's/^thumb //p' <<<"$states" | tr '\n' ' ')
  unmapped=$(sed -n 's/^unmapped //p' <<<"$states" | tr '\n' ' ')
  [[ -z $thumb ]] || complain "$file" "holds Thumb code: ${thumb% }"
  [[ -z $unmapped ]] ||
    complain "$file" "no mapping symbol tells ARM from Thumb at the start of: ${unmapped% }"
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
  echo "usage: $0 FILE..." >&2
  exit 2
fi
for file in "$@"; do
  check_attributes "$file"
  check_instruction_states "$file"
  check_instructions "$file"
done
exit "$failed"
