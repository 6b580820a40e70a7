# Compiler settings shared by every target of the project.
add_library(k731_options INTERFACE)
target_compile_features(k731_options INTERFACE cxx_std_20)
target_compile_options(k731_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic>
    $<$<AND:$<CXX_COMPILER_ID:GNU,Clang>,$<BOOL:${K731_WERROR}>>:-Werror>)
target_compile_definitions(k731_options INTERFACE
    $<$<NOT:$<CONFIG:Release>>:_GLIBCXX_ASSERTIONS>
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)

if(K731_SANITIZE)
    target_compile_options(k731_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(k731_options INTERFACE -fsanitize=address,undefined)
endif()
