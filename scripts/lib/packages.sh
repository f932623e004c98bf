# shellcheck shell=bash
# The Debian package of a build. Needs steps.sh.
#
#   debPackage BUILD                    the Debian package of that build folder, into BUILD/package/
#   lintianCheck DEB                    lintian on the package: no error or warning but the one the project answers for

debPackage() { # BUILD
    rm -f "$1"/package/kovi-jump_*.deb
    SOURCE_DATE_EPOCH=$(commitTime) cpack --config "$1/CPackConfig.cmake" -G DEB -B "$1/package"
}

# lintian's errors and warnings, as tag lines. The project has no address to put in the Maintainer field, so a package
# built without one (KOVI_PACKAGE_MAINTAINER) has the one finding that says so. lintian leaves a file of its ELF
# cache (mldbm-elf-*) behind in the temporary folder, so it is given one of its own.
lintianCheck() { # DEB
    local deb=$1 report findings scratch status=0
    scratch=$(mktemp -d)
    report=$(TMPDIR=$scratch lintian --fail-on none --tag-display-limit 0 "$deb" 2>&1) || status=$?
    rm -rf "$scratch"
    [ $status -eq 0 ] || { echo "$report"; return 1; }
    echo "$report"
    findings=$(grep -E '^[EW]: ' <<<"$report" || true)
    if [[ $(dpkg-deb --field "$deb" Maintainer) != *@* ]]; then
        findings=$(grep -v '^E: kovi-jump: malformed-contact Maintainer ' <<<"$findings" || true)
    fi
    [ -z "$findings" ] || { printf "lintian's findings:\n%s\n" "$findings"; return 1; }
}
