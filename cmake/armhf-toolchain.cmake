# Cross-builds for 32-bit ARM Linux, hard-float, ARMv6 with VFPv2 (Raspberry Pi 1
# and Zero) and every later 32-bit ARM, with Debian's armhf cross compiler and
# multiarch libraries (crossbuild-essential-armhf, libgtk2.0-dev:armhf, ...):
#
#   cmake -S . -B build-armhf --toolchain cmake/armhf-toolchain.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(PKG_CONFIG_EXECUTABLE arm-linux-gnueabihf-pkg-config CACHE FILEPATH "pkg-config for armhf")

# Debian's compiler defaults to ARMv7 Thumb-2 with VFPv3-D16. Thumb-1 has no
# hard-float calling convention, so ARMv6 code must be ARM code.
set(ZENTRIK_ARMV6_FLAGS "-marm -march=armv6+fp -mfloat-abi=hard")
set(CMAKE_C_FLAGS_INIT "${ZENTRIK_ARMV6_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${ZENTRIK_ARMV6_FLAGS}")

# Debian's armhf C and C++ run-times are ARMv7 code themselves, so the emulated
# processor must be one that runs them; -L / finds libc6:armhf's loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu cortex-a7 -L /)

# Multiarch keeps armhf headers and libraries under /usr; only programs must
# come from the build machine.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
