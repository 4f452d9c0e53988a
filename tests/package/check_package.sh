#!/bin/sh
# SPDX-FileCopyrightText: 2026 Hapmolen developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the built package into throw-away roots, as dpkg would but by hand: dpkg-deb -x,
# then the maintainer script with DPKG_ROOT set to the root. The commands that would change
# this machine's accounts or dpkg's own records (getent, addgroup, chown, dpkg-statoverride) are
# stand-ins that write down how they were called. Checks:
# - the layout: the programs in /usr/bin, the samples in /usr/share/hapmolen/data, the conffile
#   /etc/hapmolen.conf naming /var/lib/hapmolen, the menu entries, icons, metainfo and manual
#   pages, nothing under /opt, and no /var/lib/hapmolen in the package itself (so neither
#   remove nor purge deletes the pupils' work);
# - a fresh install makes the class folder 2770 of the group hapmolen and seeds it, the samples
#   0660; configuring again keeps the supervisor's edits and brings back a removed sample;
# - an upgrade from the package that kept the class in /opt/hapmolen moves the class, keeping
#   contents and modes, and clears the old statoverride;
# - the trainer, given no --map, takes /var/lib/hapmolen from the configuration file.
#
#   sh tests/package/check_package.sh build/package/hapmolen_VERSION_ARCH.deb
set -eu

deb="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    printf 'check_package: %s\n' "$*" >&2
    failures=$((failures + 1))
}

expect_path() {
    [ -e "$1" ] || fail "missing: ${1#"$root"}"
}

mode_of() {
    stat -c '%a' "$1"
}

# The stand-ins.
tools="$work/tools"
mkdir -p "$tools"
log="$work/log"
for tool in addgroup chown dpkg-statoverride; do
    cat >"$tools/$tool" <<TOOL
#!/bin/sh
echo "$tool \$*" >>"$log"
if [ "$tool" = dpkg-statoverride ] && [ "\$1" = --list ]; then
    [ -e "$work/statoverride" ]
fi
TOOL
done
cat >"$tools/getent" <<TOOL
#!/bin/sh
[ -e "$work/group-made" ]
TOOL
chmod +x "$tools"/*

control="$work/control"
dpkg-deb -e "$deb" "$control"

# install_into ROOT [OLD-VERSION]: unpack, then configure.
install_into() {
    root="$1"
    mkdir -p "$root"
    dpkg-deb -x "$deb" "$root"
    DPKG_ROOT="$root" PATH="$tools:$PATH" sh "$control/postinst" configure ${2:+"$2"}
}

# --- The layout -----------------------------------------------------------------------------
root="$work/fresh"
install_into "$root" || fail "the postinst failed on a fresh install"
for path in usr/bin/hapmolen etc/hapmolen.conf \
    usr/share/applications/nl.hapmolen.Hapmolen.desktop \
    usr/share/metainfo/nl.hapmolen.Hapmolen.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/nl.hapmolen.Hapmolen.svg \
    usr/share/man/man1/hapmolen.1.gz usr/share/doc/hapmolen/copyright \
    usr/share/doc/hapmolen/changelog.gz; do
    expect_path "$root/$path"
done
for size in 16 22 24 32 48 64 128 256; do
    expect_path "$root/usr/share/icons/hicolor/${size}x$size/apps/nl.hapmolen.Hapmolen.png"
done
if [ -e "$root/usr/bin/hapmolen-begeleider" ]; then
    for path in usr/share/applications/nl.hapmolen.Begeleider.desktop \
        usr/share/metainfo/nl.hapmolen.Begeleider.metainfo.xml \
        usr/share/man/man1/hapmolen-begeleider.1.gz; do
        expect_path "$root/$path"
    done
fi
samples="$root/usr/share/hapmolen/data"
for name in init.ini sommen.hpm demosom.hpm help1.hpm help2.hpm help3.hpm; do
    expect_path "$samples/$name"
done
[ ! -e "$root/opt" ] || fail "the package puts files under /opt"
if dpkg-deb -c "$deb" | grep -q ' \./var/lib/hapmolen'; then
    fail "the package owns /var/lib/hapmolen, so removing it would delete the class"
fi
for script in prerm postrm; do
    if [ -e "$control/$script" ] && grep -q 'var/lib/hapmolen' "$control/$script"; then
        fail "$script touches the class folder"
    fi
done
grep -qx /etc/hapmolen.conf "$control/conffiles" || fail "/etc/hapmolen.conf is no conffile"
grep -qx 'klasmap=/var/lib/hapmolen' "$root/etc/hapmolen.conf" ||
    fail "/etc/hapmolen.conf does not name /var/lib/hapmolen"

# --- A fresh install ------------------------------------------------------------------------
class="$root/var/lib/hapmolen"
[ -d "$class" ] || fail "no class folder made"
[ "$(mode_of "$class")" = 2770 ] || fail "class folder mode $(mode_of "$class"), not 2770"
grep -qx 'addgroup --system hapmolen' "$log" || fail "the group hapmolen is not made"
grep -qx "chown root:hapmolen $class" "$log" || fail "the class folder is not the group's"
for sample in "$samples"/*; do
    name="${sample##*/}"
    if ! cmp -s "$sample" "$class/$name"; then
        fail "$name not seeded byte for byte"
    elif [ "$(mode_of "$class/$name")" != 660 ]; then
        fail "$name has mode $(mode_of "$class/$name"), not 660"
    fi
done

# Configured again (a reinstall, an upgrade): the supervisor's own init.ini stays, a removed
# sample comes back, a pupil's file is untouched.
touch "$work/group-made"
printf '[instellingen]\r\nconstraints=2\r\n' >"$class/init.ini"
printf 'eigen\r\n' >"$class/janVri.ini"
rm "$class/sommen.hpm"
DPKG_ROOT="$root" PATH="$tools:$PATH" sh "$control/postinst" configure 8.0.1 ||
    fail "the postinst failed when configured again"
[ "$(cat "$class/init.ini")" = "$(printf '[instellingen]\r\nconstraints=2\r')" ] ||
    fail "configuring again overwrote the supervisor's init.ini"
cmp -s "$samples/sommen.hpm" "$class/sommen.hpm" || fail "a removed sample did not come back"
[ "$(cat "$class/janVri.ini")" = "$(printf 'eigen\r')" ] || fail "a pupil's file changed"
[ "$(grep -c '^addgroup' "$log")" = 1 ] || fail "the group is made again"

# --- The upgrade from /opt/hapmolen ---------------------------------------------------------
root="$work/upgrade"
old="$root/opt/hapmolen"
mkdir -p "$old/oud"
printf '[instellingen]\r\nconstraints=3\r\n' >"$old/init.ini"
printf 'Jan\r\n' >"$old/janVri.ini"
chmod 0640 "$old/janVri.ini"
printf 'log\r\n' >"$old/oud/janVri.log"
printf 'verborgen\r\n' >"$old/.verborgen"
touch "$work/statoverride"
: >"$log"
install_into "$root" 8.0 || fail "the postinst failed on the upgrade from 8.0"
class="$root/var/lib/hapmolen"
[ ! -e "$old" ] || fail "/opt/hapmolen is still there: $(ls -A "$old")"
[ "$(cat "$class/init.ini")" = "$(printf '[instellingen]\r\nconstraints=3\r')" ] ||
    fail "the upgrade lost the supervisor's init.ini"
[ "$(cat "$class/janVri.ini" 2>/dev/null)" = "$(printf 'Jan\r')" ] ||
    fail "the upgrade lost a pupil's file"
[ "$(mode_of "$class/janVri.ini")" = 640 ] || fail "a moved file's mode changed"
expect_path "$class/oud/janVri.log"
expect_path "$class/.verborgen"
cmp -s "$root/usr/share/hapmolen/data/sommen.hpm" "$class/sommen.hpm" ||
    fail "the upgrade did not seed what /opt/hapmolen lacked"
grep -qx 'dpkg-statoverride --remove /opt/hapmolen' "$log" ||
    fail "the old statoverride on /opt/hapmolen is left"

# --- The trainer finds the class folder in the configuration file ---------------------------
help="$(HAPMOLEN_CONF="$root/etc/hapmolen.conf" "$root/usr/bin/hapmolen" --help)" ||
    fail "the installed trainer does not start"
case "$help" in
    *"Klasmap: /var/lib/hapmolen (uit $root/etc/hapmolen.conf)"*) ;;
    *) fail "the installed trainer does not take its class folder from the conffile: $help" ;;
esac

if [ "$failures" -ne 0 ]; then
    printf 'check_package: %s fault(s)\n' "$failures" >&2
    exit 1
fi
echo "check_package: the package installs as it should"
