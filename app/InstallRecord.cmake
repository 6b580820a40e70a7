# The record that an install in a user's home keeps of itself, in the data
# home: the prefix on its first line, then every file the install made, one
# a line. Only one install at a time owns the link and the launcher, so the
# record is one per home; the next install reads it to move the user's
# files along from an older prefix, and make uninstall to remove exactly
# what the install made. Included by InstallDesktop.cmake and Uninstall.cmake.

# The data home of this user (XDG_DATA_HOME, ~/.local/share by default).
function(k731_data_home out)
    if("$ENV{HOME}" STREQUAL "")
        message(FATAL_ERROR "HOME is not set, so there is no home for the link and the launcher")
    endif()
    set(dataHome "$ENV{XDG_DATA_HOME}")
    if(dataHome STREQUAL "")
        set(dataHome "$ENV{HOME}/.local/share")
    endif()
    set(${out} "${dataHome}" PARENT_SCOPE)
endfunction()

function(k731_record_path out)
    k731_data_home(dataHome)
    set(${out} "${dataHome}/k731z/install-record" PARENT_SCOPE)
endfunction()

# The prefix and the files of the record at path; both empty without one.
function(k731_read_record path prefixOut filesOut)
    set(prefix "")
    set(files "")
    if(EXISTS "${path}")
        file(STRINGS "${path}" lines)
        list(POP_FRONT lines prefix)
        set(files ${lines})
    endif()
    set(${prefixOut} "${prefix}" PARENT_SCOPE)
    set(${filesOut} "${files}" PARENT_SCOPE)
endfunction()

function(k731_write_record path prefix files)
    list(REMOVE_DUPLICATES files)
    list(JOIN files "\n" lines)
    file(WRITE "${path}" "${prefix}\n${lines}\n")
endfunction()

# Removes each file (a link as a link) that lies in the prefix or under
# ~/.local, where an install puts its files, whatever else a damaged record
# may name; then the folder of the prefix if that leaves it empty. Other
# folders stay, since others may share them.
function(k731_remove_files prefix files)
    k731_data_home(dataHome)
    set(local "$ENV{HOME}/.local")
    foreach(path IN LISTS files)
        set(ours FALSE)
        foreach(place IN ITEMS prefix local dataHome)
            cmake_path(IS_PREFIX ${place} "${path}" NORMALIZE within)
            if(within)
                set(ours TRUE)
            endif()
        endforeach()
        if(ours AND (EXISTS "${path}" OR IS_SYMLINK "${path}"))
            file(REMOVE "${path}")
        endif()
    endforeach()
    k731_remove_if_empty("${prefix}")
endfunction()

# rmdir removes a folder only when it is empty, and nothing else.
function(k731_remove_if_empty folder)
    execute_process(COMMAND rmdir -- "${folder}" OUTPUT_QUIET ERROR_QUIET)
endfunction()

# The two files of the user that the program keeps beside its executable.
set(K731_USER_FILES k731.dat k731z.dat)
