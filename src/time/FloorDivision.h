// Division that rounds toward minus infinity, so that instants before 1970
// still fall into the right day and second.
#pragma once

#include <cstdint>

inline int64_t FloorDiv(int64_t dividend, int64_t divisor) {
    const int64_t quotient = dividend / divisor;
    return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

inline int64_t FloorMod(int64_t dividend, int64_t divisor) {
    const int64_t remainder = dividend % divisor;
    return (remainder != 0 && (remainder < 0) != (divisor < 0)) ? remainder + divisor : remainder;
}
