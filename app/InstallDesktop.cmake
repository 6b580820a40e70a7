# Installs, in the user's home, what finds the portable folder: a link in
# ~/.local/bin, the launcher, its icons and the AppStream data in the data
# home (XDG_DATA_HOME, ~/.local/share by default) and the manual page where
# man finds it from the PATH; then the record of the install. Run by cmake
# --install after the program component; honours DESTDIR. K731_APP_DIR is
# the source folder app/, K731_METAINFO the AppStream file made from it.

include("${K731_APP_DIR}/InstallRecord.cmake")
k731_data_home(dataHome)
set(local "$ENV{HOME}/.local")
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
cmake_path(APPEND prefix k731z OUTPUT_VARIABLE executable)
set(stage "$ENV{DESTDIR}")
if(prefix MATCHES "[\n;]")
    message(FATAL_ERROR "The install records its files a line each: choose a prefix without a line break or ';'")
endif()

# The install this one follows in a real home, if any.
k731_record_path(record)
set(olderPrefix "")
set(olderFiles "")
if(stage STREQUAL "")
    k731_read_record("${record}" olderPrefix olderFiles)
endif()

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
# The rules forbid '=' in it, and GLib's launchers fail on a '%'. TryExec,
# a plain string, takes the value's escapes alone; a desktop hides the
# launcher once the executable is no longer there.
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
function(escape_string value out)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
escape_string("${exec}" K731_EXEC)
escape_string("${executable}" K731_TRY_EXEC)
set(launcher "${stage}${dataHome}/applications/k731z.desktop")
configure_file("${K731_APP_DIR}/k731z.desktop.in" "${launcher}" @ONLY)
announce("${launcher}")

set(icons "${dataHome}/icons/hicolor")
# file(INSTALL) puts DESTDIR in front by itself.
file(INSTALL "${K731_APP_DIR}/icons/k731z.svg" DESTINATION "${icons}/scalable/apps")
foreach(size 16 24 32 48 64 128 256)
    file(INSTALL "${K731_APP_DIR}/icons/k731z-${size}.png" DESTINATION "${icons}/${size}x${size}/apps"
        RENAME k731z.png)
endforeach()
file(INSTALL "${K731_METAINFO}" DESTINATION "${dataHome}/metainfo")
file(INSTALL "${K731_APP_DIR}/k731z.1" DESTINATION "${local}/share/man/man1")

# What this install made, by the paths it will have once in place: the
# manifest names some files with DESTDIR in front and some without.
set(made "")
string(LENGTH "${stage}" stageLength)
foreach(path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    string(FIND "${path}" "${stage}" at)
    if(NOT stage STREQUAL "" AND at EQUAL 0)
        string(SUBSTRING "${path}" ${stageLength} -1 path)
    endif()
    cmake_path(NORMAL_PATH path)
    list(APPEND made "${path}")
endforeach()
list(APPEND made "${record}")

# An install of another prefix before this one: the user's files come along
# unless this folder holds its own, and what that install made and this one
# did not make again goes.
set(stale ${olderFiles})
list(REMOVE_ITEM stale ${made})
if(NOT olderPrefix STREQUAL "" AND NOT olderPrefix STREQUAL prefix)
    foreach(name IN LISTS K731_USER_FILES)
        if(NOT EXISTS "${olderPrefix}/${name}")
            continue()
        elseif(EXISTS "${prefix}/${name}")
            message(NOTICE "Kept ${olderPrefix}/${name} where it is: ${prefix} holds a ${name} of its own.")
        else()
            file(RENAME "${olderPrefix}/${name}" "${prefix}/${name}" RESULT moved)
            if(NOT moved STREQUAL "0")
                file(COPY_FILE "${olderPrefix}/${name}" "${prefix}/${name}")
                file(REMOVE "${olderPrefix}/${name}")
            endif()
            message(NOTICE "Moved your ${name} from ${olderPrefix} to ${prefix}.")
        endif()
    endforeach()
    set(olderWasThere FALSE)
    if(EXISTS "${olderPrefix}")
        set(olderWasThere TRUE)
    endif()
    k731_remove_files("${olderPrefix}" "${stale}")
    if(EXISTS "${olderPrefix}")
        message(NOTICE "This install replaces the one in ${olderPrefix}: its program files are removed, "
            "and the folder stays with the other files it holds.")
    elseif(olderWasThere)
        message(NOTICE "This install replaces the one in ${olderPrefix}, which is removed.")
    else()
        message(NOTICE "This install replaces the one in ${olderPrefix}, which was no longer there.")
    endif()
elseif(NOT olderPrefix STREQUAL "")
    k731_remove_files("${olderPrefix}" "${stale}")
endif()
if(NOT olderPrefix STREQUAL "")
    message(NOTICE "If you move ${prefix}, its link and launcher no longer find it: install again from the new "
        "place (make install PREFIX=NEW-PLACE), and your files move along.")
endif()

file(MAKE_DIRECTORY "${stage}${dataHome}/k731z")
k731_write_record("${stage}${record}" "${prefix}" "${made}")
message(STATUS "Installing: ${stage}${record}")
