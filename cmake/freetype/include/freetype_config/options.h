// FreeType's options: TrueType outlines from memory, hinted by their own bytecode, and nothing else.
#pragma once

#define FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT
#define FT_CONFIG_OPTION_INLINE_MULFIX
#define FT_RENDER_POOL_SIZE 16384L
#define FT_MAX_MODULES 4

#define TT_CONFIG_CMAP_FORMAT_4
#define TT_CONFIG_CMAP_FORMAT_6
#define TT_CONFIG_CMAP_FORMAT_12

#define TT_CONFIG_OPTION_BYTECODE_INTERPRETER
#define TT_CONFIG_OPTION_SUBPIXEL_HINTING 2
#define TT_CONFIG_OPTION_MAX_RUNNABLE_OPCODES 1000000L
#define TT_USE_BYTECODE_INTERPRETER
#define TT_SUPPORT_SUBPIXEL_HINTING_MINIMAL

// No PostScript driver is built, but a header that the SFNT loader includes sizes its arrays by these.
#define T1_MAX_SUBRS_CALLS 16
#define T1_MAX_CHARSTRINGS_OPERANDS 256
