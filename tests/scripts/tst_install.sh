#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user or a package would, and runs the
# installed programs on a fresh embedded database: qzhost must find its own libqzsm there.
#   tst_install.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

export XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data"
export QT_QPA_PLATFORM=offscreen QZSM_PASSWORD=admin123
for file in bin/qzhost bin/qzdb share/applications/qzsm.desktop \
    share/icons/hicolor/256x256/apps/qzsm.png share/qzsm/resources/Lookup.xml \
    share/qzsm/resources/en/Dictionary.txt share/qzsm/schema/postgresql/schema.sql; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

# The dynamic loader names every library it opens: the module must be the installed one.
LD_DEBUG=files "$prefix/bin/qzhost" --user admin --screenshot "$scratch/shot.png" \
    2>"$scratch/loader.log"
module="$(grep -o 'file=[^ ]*libqzsm.so' "$scratch/loader.log" | head -1 | cut -d= -f2)"
case "$module" in
"$prefix"/*) ;;
*) echo "the installed qzhost loaded the module from ${module:-nowhere}" >&2; exit 1 ;;
esac
[ -s "$scratch/shot.png" ] || { echo "no screenshot" >&2; exit 1; }
# The host created the embedded database, which the installed qzdb finds by default.
"$prefix/bin/qzdb" status | grep -Eq "^ +smUser +[1-9]" || { echo "qzdb status failed" >&2; exit 1; }
echo "installed into $prefix and ran qzhost and qzdb from there"
