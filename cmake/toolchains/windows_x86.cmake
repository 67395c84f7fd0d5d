# 32-bit Windows, the build users get.
set(FUEL_RECORDER_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw_common.cmake)

# SSE2 arithmetic instead of the x87 unit, whose extended precision can round
# a conversion twice.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Tested under Wine's 32-bit half where it is installed (wine32:i386).
if(EXISTS /usr/lib/wine/wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine32_launcher.sh)
endif()
