# Installs, in the user's home, what finds the portable folder: a link in
# ~/.local/bin, the launcher and its icons in the data home (XDG_DATA_HOME,
# ~/.local/share by default) and the manual page where man finds it from
# the PATH. Run by cmake --install after the program component; honours
# DESTDIR. K731_APP_DIR is the source folder app/.

if("$ENV{HOME}" STREQUAL "")
    message(FATAL_ERROR "HOME is not set, so there is no home for the link and the launcher")
endif()
set(local "$ENV{HOME}/.local")
set(dataHome "$ENV{XDG_DATA_HOME}")
if(dataHome STREQUAL "")
    set(dataHome "${local}/share")
endif()
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(APPEND prefix k731z OUTPUT_VARIABLE executable)
set(stage "$ENV{DESTDIR}")

# Files written here rather than copied go into the manifest by hand.
function(announce path)
    message(STATUS "Installing: ${path}")
    set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${path}" PARENT_SCOPE)
endfunction()

# The link follows the executable, which is where the program looks for its
# files. Absolute in a real install, which holds also when a folder on the
# way is itself a link; relative in a DESTDIR staging tree, which holds both
# inside the tree and once the tree is moved into place.
set(linkFolder "${local}/bin")
if(stage STREQUAL "")
    set(target "${executable}")
else()
    cmake_path(RELATIVE_PATH executable BASE_DIRECTORY "${linkFolder}" OUTPUT_VARIABLE target)
endif()
cmake_path(COMPARE "${linkFolder}/k731z" EQUAL "${executable}" linkIsExecutable)
if(linkIsExecutable)
    message(STATUS "Up-to-date: ${stage}${executable} lies in ${linkFolder} itself, so it needs no link")
else()
    file(MAKE_DIRECTORY "${stage}${linkFolder}")
    file(CREATE_LINK "${target}" "${stage}${linkFolder}/k731z" SYMBOLIC)
    announce("${stage}${linkFolder}/k731z")
endif()

# Exec names the executable by its path, quoted by the desktop entry rules
# when the path holds a reserved character; then the value's own escapes.
# The rules forbid '=' in it, and GLib's launchers fail on a '%'.
set(exec "${executable}")
if(exec MATCHES "[=%]")
    message(FATAL_ERROR "A launcher cannot name a path with '=' or '%' in it: ${executable}; choose another prefix")
endif()
if(exec MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\n" "\\n" exec "${exec}")
string(REPLACE "\t" "\\t" exec "${exec}")
set(K731_EXEC "${exec}")
set(launcher "${stage}${dataHome}/applications/k731z.desktop")
configure_file("${K731_APP_DIR}/k731z.desktop.in" "${launcher}" @ONLY)
announce("${launcher}")

set(icons "${dataHome}/icons/hicolor")
file(INSTALL "${K731_APP_DIR}/icons/k731z.svg" DESTINATION "${icons}/scalable/apps")
foreach(size 16 24 32 48 64 128 256)
    file(INSTALL "${K731_APP_DIR}/icons/k731z-${size}.png" DESTINATION "${icons}/${size}x${size}/apps"
        RENAME k731z.png)
endforeach()

file(INSTALL "${K731_APP_DIR}/k731z.1" DESTINATION "${local}/share/man/man1")
