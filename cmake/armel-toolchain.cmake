# Builds the clock with the ARMv6 and VFPv2 instructions of the armhf build but
# the soft-float calling convention of Debian armel, whose libraries are ARMv5TE
# code: so the whole program, system libraries and all, runs on an emulated
# ARM1176 (Raspberry Pi 1 and Zero), which Debian armhf's ARMv7 libraries do not.
# It is a test of the project's code, not a build for a board. Debian's armel
# cross compiler (crossbuild-essential-armel) brings the C and C++ run-times;
# GTK and the other armel libraries come from a folder holding Debian's armel
# packages, unpacked, given as CMAKE_SYSROOT:
#
#   cmake -S . -B build-armel --toolchain cmake/armel-toolchain.cmake -DCMAKE_SYSROOT=DIR
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)

set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

set(ZENTRIK_ARMV6_FLAGS "-marm -march=armv6+fp -mfloat-abi=softfp")
set(CMAKE_C_FLAGS_INIT "${ZENTRIK_ARMV6_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${ZENTRIK_ARMV6_FLAGS}")

# qemu looks for the loader and every file the program opens in the folder
# first, then on the build machine.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm1176 -L "${CMAKE_SYSROOT}")

set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "pkg-config")
set(ENV{PKG_CONFIG_LIBDIR}
  "${CMAKE_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
