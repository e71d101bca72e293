# Writes a C++ source holding the bytes of INPUT, registered as resource NAME.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
math(EXPR size "${length} / 2")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.
#include <cstdint>
#include \"toolkit/Resources.h\"

namespace {
const std::uint8_t kData[${size} + 1] = {
${bytes}
0};
const bool kRegistered = (RegisterResource(\"${NAME}\", {kData, ${size}}), true);
}  // namespace
")
