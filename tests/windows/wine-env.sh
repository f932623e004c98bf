# shellcheck shell=bash
# Wine's environment for the Windows tests, the one place it is set: sourced by scripts/test-windows, wine.sh and
# wine-checks.sh. Wine reads the Unix names of files, and command lines, in the locale's character set: in C or POSIX
# a folder such as "Spiele für Zoë" does not reach the program whole (c0000135). Its own diagnostics are off (they
# would mix with the program's standard error), no menu entries go into the user's home, and there is no offer to
# install Mono or Gecko. Mesa, which draws for Wine's OpenGL, keeps no shader cache in the home either, which also
# keeps a program's end short.
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=" \
    MESA_SHADER_CACHE_DISABLE=true
