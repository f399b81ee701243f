#!/usr/bin/env bash
# The layer check passes a tree that keeps its layers and fails, naming file and line, on each
# kind of planted violation.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

plant() { # plant FILE LINE...
    mkdir -p "$(dirname "$tree/$1")"
    local file="$1"
    shift
    printf '%s\n' "$@" >"$tree/$file"
}

plant src/platform/db/Low.h '#pragma once' '#include <QString>'
plant src/data/dataset/Mid.h '#pragma once' '#include "platform/db/Low.h"'
plant src/runtime/High.cpp '#include "data/dataset/Mid.h"' '#include "High.moc"'
plant app/qzhost/Host.cpp '#include "Host.h"' '#include "hostapi/Api.h"'
plant app/qzhost/Host.h '#pragma once'
"$check" "$tree" >/dev/null || { echo "a sound tree was refused"; exit 1; }

expect_failure() { # expect_failure FILE LINE-TEXT EXPECTED-MESSAGE
    local file="$1" line="$2" expected="$3" output
    cp "$tree/$file" "$tree/$file.keep"
    echo "$line" >>"$tree/$file"
    if output="$("$check" "$tree" 2>&1)"; then
        echo "not refused: $line in $file"
        exit 1
    fi
    if ! grep -qF "$expected" <<<"$output"; then
        echo "unexpected report for $line in $file: $output"
        exit 1
    fi
    mv "$tree/$file.keep" "$tree/$file"
}

expect_failure src/data/dataset/Mid.h '#include "runtime/High.h"' \
    'src/data/dataset/Mid.h:3: includes "runtime/High.h" from the higher layer runtime'
expect_failure src/platform/db/Low.h '#include "hostapi/Api.h"' 'from the higher layer hostapi'
plant src/module/Top.cpp '#include "runtime/High.h"'
expect_failure src/module/Top.cpp '#include "app/qzdb/DemoData.h"' 'outside src/'
expect_failure src/module/Top.cpp '#include "../../app/qzdb/DemoData.h"' 'outside src/'
expect_failure src/runtime/High.cpp '#include "Mid.h"' 'not by its path from src/'
expect_failure app/qzhost/Host.cpp '#include "data/dataset/Mid.h"' 'from the higher layer data'
echo "layer check refuses every planted violation"
