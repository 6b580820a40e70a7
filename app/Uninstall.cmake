# make uninstall: removes what the install of K731_PREFIX in this home made,
# by its record, and keeps the user's two files there unless K731_PURGE is
# set. Run as cmake -DK731_PREFIX=DIR [-DK731_PURGE=1] -P app/Uninstall.cmake.

include("${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake")
cmake_path(ABSOLUTE_PATH K731_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
k731_record_path(record)
k731_read_record("${record}" installedPrefix files)

if(installedPrefix STREQUAL "")
    message(NOTICE "k731z is not installed in this home (${record} is missing), so nothing is removed.")
    return()
endif()
file(REAL_PATH "${installedPrefix}" installedFolder)
file(REAL_PATH "${prefix}" folder)
if(NOT installedFolder STREQUAL folder)
    message(NOTICE "k731z is installed in ${installedPrefix}, not in ${prefix}, so nothing is removed. "
        "To remove it: make uninstall PREFIX=${installedPrefix}")
    return()
endif()

k731_remove_files("${prefix}" "${files}")
cmake_path(GET record PARENT_PATH recordFolder)
k731_remove_if_empty("${recordFolder}")
message(NOTICE "Removed k731z from ${prefix}: the program, its link in ~/.local/bin, the launcher, the icons, "
    "the manual page and the AppStream data.")

set(kept "")
foreach(name IN LISTS K731_USER_FILES)
    if(EXISTS "${prefix}/${name}")
        if(K731_PURGE)
            file(REMOVE "${prefix}/${name}")
            message(NOTICE "Removed your ${prefix}/${name}.")
        else()
            list(APPEND kept "${prefix}/${name}")
        endif()
    endif()
endforeach()
k731_remove_if_empty("${prefix}")
if(kept)
    list(JOIN kept " and " keptText)
    message(NOTICE "Kept your ${keptText}: make uninstall PURGE=1 removes them too.")
elseif(EXISTS "${prefix}")
    message(NOTICE "${prefix} stays, with the other files it holds.")
endif()
