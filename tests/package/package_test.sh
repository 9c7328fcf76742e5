#!/usr/bin/env bash
# Builds the Debian package from a built tree with CPack, checks it with
# lintian (no errors), appstreamcli, desktop-file-validate and man, then
# installs it with apt-get into a clean Debian 12 root made by mmdebstrap and
# runs installed_check.sh there. When no root can be made (no mirror, no
# privileges for it), the package is installed on this machine instead and
# removed afterwards. Everything it writes stays in BUILD/package-test.
# Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work="$build/package-test"

# A root left behind by an interrupted run may still have /proc mounted:
# removing stays on this file system.
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "package test: needs root or sudo without a password to install the package; skipped"
    exit 77
  fi
  sudo_cmd=(sudo -n)
fi
"${sudo_cmd[@]}" rm -rf --one-file-system "$work"
mkdir -p "$work/tmp"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/razvilka_*.deb)
deb=${debs[0]}
echo "package test: built $(basename "$deb")"
dpkg-deb -f "$deb" Depends

lintian --fail-on error --tag-display-limit 0 "$deb"

contents="$work/contents"
dpkg-deb -x "$deb" "$contents"
appstreamcli validate --strict --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$contents"/usr/share/applications/*.desktop
for page in "$contents"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done

# A clean Debian 12, the package installed the way a user does it.
name=$(basename "$deb")
made="$work/root-made"
status=0
"${sudo_cmd[@]}" env TMPDIR="$work/tmp" timeout 600 mmdebstrap --variant=apt \
  --include=xvfb,xauth,xdotool \
  --essential-hook="touch '$made'" \
  --customize-hook="copy-in '$deb' '$here/installed_check.sh' '$here/../e2e/editor_lib.sh' /tmp" \
  --customize-hook="chroot \"\$1\" sh -c 'cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ./$name'" \
  --customize-hook='chroot "$1" bash /tmp/installed_check.sh' \
  bookworm /dev/null \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main" \
  >"$work/mmdebstrap.log" 2>&1 || status=$?
if [ -e "$made" ]; then
  grep -E "installed check|Setting up razvilka" "$work/mmdebstrap.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/mmdebstrap.log"
    exit 1
  fi
  "${sudo_cmd[@]}" rm -rf --one-file-system "$work"
  echo "package test: passed in a clean Debian 12 root"
  exit 0
fi

echo "package test: no clean root could be made (see below); installing on this machine"
tail -n 15 "$work/mmdebstrap.log"
if dpkg-query -W -f='${Status}' razvilka 2>/dev/null | grep -q "ok installed"; then
  echo "package test: razvilka is already installed here; not touching it"
  exit 1
fi
remove() {
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q razvilka >/dev/null
}
trap remove EXIT
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"
work_check="$work/check"
mkdir -p "$work_check"
cp "$here/installed_check.sh" "$here/../e2e/editor_lib.sh" "$work_check"
bash "$work_check/installed_check.sh"
echo "package test: passed on this machine"
