# 32-bit Linux (i686) with the system's compiler and its multilib support,
# run under qemu-i386 user-mode emulation: the same sources at the word size
# and floating-point settings of the 32-bit Windows build, on a kernel that
# cannot run 32-bit programs itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)

# SSE2 arithmetic instead of the x87 unit, as on 32-bit Windows; static, so
# the emulator needs no 32-bit libraries at run time.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")

find_program(FUEL_RECORDER_QEMU_I386 NAMES qemu-i386 qemu-i386-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FUEL_RECORDER_QEMU_I386})
