#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds and names.
#   tst_package.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null)
package="$(ls "$scratch"/qzsm_*.deb)"
depends="$(dpkg-deb -f "$package" Depends)"
for dependency in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql fonts-arphic-uming; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" ||
        { echo "Depends lacks $dependency: $depends" >&2; exit 1; }
done
contents="$(dpkg-deb -c "$package")"
for file in ./usr/bin/qzhost ./usr/bin/qzdb ./usr/lib/qzsm/libqzsm.so \
    ./usr/share/applications/qzsm.desktop ./usr/share/qzsm/schema/sqlite/schema.sql; do
    grep -q " $file\$" <<<"$contents" || { echo "the package lacks $file" >&2; exit 1; }
done
echo "$(basename "$package"): Depends: $depends"
