/* A resource note whose descriptor size claims more bytes than the note holds. */
        .section .note.QuorvelRes,"a",@note
        .balign 4
        .long   11
        .long   4096
        .long   1
        .asciz  "QuorvelRes"
        .balign 4
        .ascii  "MENU 1\nEND\n"
        .balign 4
        .section .note.GNU-stack,"",@progbits
