# BearSSL, compiled for the target: SHA-256 and RSA verification for the reference platform, and SHA-256 for the
# driver's firmware update, which links only that.
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)
fetch_debian_source(bearssl BEARSSL_SOURCE)

set(sources codec/ccopy.c codec/dec32be.c codec/enc32be.c hash/sha2small.c
            rsa/rsa_i31_pkcs1_vrfy.c rsa/rsa_i31_pub.c rsa/rsa_pkcs1_sig_unpad.c int/i32_div32.c)
foreach(step add bitlen decmod decode encode fmont modpow2 montmul muladd ninv31 sub tmont)
  list(APPEND sources int/i31_${step}.c)
endforeach()
list(TRANSFORM sources PREPEND ${BEARSSL_SOURCE}/src/)
add_library(bearssl STATIC ${sources})
target_include_directories(bearssl SYSTEM PUBLIC ${BEARSSL_SOURCE}/inc PRIVATE ${BEARSSL_SOURCE}/src)
# Portable code only: no vector instructions, and no unaligned access for the sanitizers to stop at.
target_compile_definitions(bearssl PRIVATE BR_AES_X86NI=0 BR_SSE2=0 BR_RDRAND=0 BR_LE_UNALIGNED=0)
target_compile_options(bearssl PRIVATE -U_WIN32 -w)
