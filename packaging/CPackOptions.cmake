# Read by cpack before it packs. cpack sets its character type from the environment's locale only when it writes the
# archives, and takes file names in that locale's encoding: in the C or POSIX locale, a folder with a non-ASCII name
# cannot be read ("Can't lstat"). C.UTF-8 reads every name as the file system holds it, whatever the machine's locale.
set(ENV{LC_ALL} C.UTF-8)
