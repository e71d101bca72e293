# Cross-builds for 32-bit ARM Linux, hard-float, ARMv6 with VFPv2 (Raspberry Pi 1
# and Zero) and every later 32-bit ARM, with Debian's armhf cross compiler and
# multiarch libraries (crossbuild-essential-armhf, libgtk2.0-dev:armhf, ...) and
# the start files of its armel cross packages (libc6-dev-armel-cross,
# libgcc-12-dev-armel-cross):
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

# The start files the linker adds (_start, the constructor and destructor
# glue) are Debian armhf's, which are ARMv7 Thumb-2: the program would die on
# an ARMv6 before main. Debian armel's are the same glibc and GCC sources built
# as ARMv5TE ARM code without floating point; only their soft-float tag keeps
# them out of a hard-float link, so copies without it take their place, found
# first through -B. The run-time libraries themselves come from the board.
execute_process(COMMAND arm-linux-gnueabihf-gcc -dumpversion
  OUTPUT_VARIABLE ZENTRIK_GCC_MAJOR OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ZENTRIK_START_FILES_DIR "${CMAKE_BINARY_DIR}/armv6-start-files")
file(MAKE_DIRECTORY "${ZENTRIK_START_FILES_DIR}")
foreach(start_file
    /usr/arm-linux-gnueabi/lib/crt1.o /usr/arm-linux-gnueabi/lib/Scrt1.o
    /usr/arm-linux-gnueabi/lib/crti.o /usr/arm-linux-gnueabi/lib/crtn.o
    /usr/lib/gcc-cross/arm-linux-gnueabi/${ZENTRIK_GCC_MAJOR}/crtbegin.o
    /usr/lib/gcc-cross/arm-linux-gnueabi/${ZENTRIK_GCC_MAJOR}/crtbeginS.o
    /usr/lib/gcc-cross/arm-linux-gnueabi/${ZENTRIK_GCC_MAJOR}/crtbeginT.o
    /usr/lib/gcc-cross/arm-linux-gnueabi/${ZENTRIK_GCC_MAJOR}/crtend.o
    /usr/lib/gcc-cross/arm-linux-gnueabi/${ZENTRIK_GCC_MAJOR}/crtendS.o)
  if(NOT EXISTS "${start_file}")
    message(FATAL_ERROR "${start_file} is missing: install libc6-dev-armel-cross and "
      "libgcc-${ZENTRIK_GCC_MAJOR}-dev-armel-cross")
  endif()
  get_filename_component(name "${start_file}" NAME)
  execute_process(COMMAND arm-linux-gnueabihf-objcopy -R .ARM.attributes
    "${start_file}" "${ZENTRIK_START_FILES_DIR}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${ZENTRIK_START_FILES_DIR}/")

# Debian's armhf C and C++ run-times are ARMv7 code themselves, so the emulated
# processor must be one that runs them; -L / finds libc6:armhf's loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu cortex-a7 -L /)

# Multiarch keeps armhf headers and libraries under /usr; only programs must
# come from the build machine.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
