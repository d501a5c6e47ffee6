# Clang and LLD for x86-64 UEFI images (PE32+, Microsoft calling convention, no operating system).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAVRIK_FIRMWARE ON)

set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET x86_64-unknown-windows-gnu)
set(CMAKE_CXX_COMPILER_TARGET x86_64-unknown-windows-gnu)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_LINK_EXECUTABLE
    "lld-link-19 -lldmingw -nodefaultlib -Brepro -opt:ref -opt:icf <LINK_FLAGS> <OBJECTS> <LINK_LIBRARIES> -out:<TARGET>")
