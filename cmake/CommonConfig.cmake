# Compiler settings shared by every target of the project.
add_library(k731_options INTERFACE)
target_compile_features(k731_options INTERFACE cxx_std_20)
target_compile_options(k731_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual>
    $<$<AND:$<CXX_COMPILER_ID:GNU,Clang>,$<BOOL:${K731_WERROR}>>:-Werror>)
# Every conversion between bytes and QString is written out, since that is
# where code page 932 texts are won or lost. Qt 6.4 reads the deprecation
# limit as _BEFORE, later versions as _UP_TO.
target_compile_definitions(k731_options INTERFACE
    $<$<NOT:$<CONFIG:Release>>:_GLIBCXX_ASSERTIONS>
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400 QT_DISABLE_DEPRECATED_UP_TO=0x060400)
# Windows' headers without their min and max macros, which break the
# standard library's, and without the parts that no file here uses.
target_compile_definitions(k731_options INTERFACE $<$<PLATFORM_ID:Windows>:NOMINMAX WIN32_LEAN_AND_MEAN>)

if(K731_SANITIZE)
    target_compile_options(k731_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(k731_options INTERFACE -fsanitize=address,undefined)
endif()
