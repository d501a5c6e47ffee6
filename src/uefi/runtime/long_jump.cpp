// setjmp and longjmp for the Microsoft calling convention: the state is in RCX, the value in EDX.
#include <setjmp.h>

[[gnu::naked]] int setjmp(jmp_buf) {
    asm(R"(
        .set slot, 0
        .irp name, rbx, rbp, rsi, rdi, r12, r13, r14, r15
            movq %\name, slot(%rcx)
            .set slot, slot + 8
        .endr
        leaq 8(%rsp), %rax
        movq %rax, 64(%rcx)
        movq (%rsp), %rax
        movq %rax, 72(%rcx)
        .irp number, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
            movups %xmm\number, 80 + 16 * (\number - 6)(%rcx)
        .endr
        xorl %eax, %eax
        retq
    )");
}

[[gnu::naked]] void longjmp(jmp_buf, int) {
    asm(R"(
        .set slot, 0
        .irp name, rbx, rbp, rsi, rdi, r12, r13, r14, r15
            movq slot(%rcx), %\name
            .set slot, slot + 8
        .endr
        .irp number, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
            movups 80 + 16 * (\number - 6)(%rcx), %xmm\number
        .endr
        cmpl $1, %edx
        adcl $0, %edx
        movl %edx, %eax
        movq 64(%rcx), %rsp
        jmpq *72(%rcx)
    )");
}
