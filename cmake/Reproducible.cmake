# A build that does not depend on where its trees lie: the compiler records
# the source and build folders by relative names (debug information, the
# build-id the linker computes over it, __FILE__), so that one commit built
# in two folders links to the same bytes; scripts/package.sh and
# scripts/package-windows.sh pack them with fixed times and owners.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
# A Windows program's header bears no link time.
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
# The package's name, for scripts/package.sh and scripts/package-windows.sh.
if(WIN32)
    set(K731_PACKAGE_NAME "k731z-${PROJECT_VERSION}-windows" CACHE INTERNAL "")
else()
    set(K731_PACKAGE_NAME "k731z-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}" CACHE INTERNAL "")
endif()
