#!/usr/bin/env bash
# Formats C++ files with the repository's .clang-format (clang-format 14).
#
#   scripts/format.sh [--check] [FILE...]
#
# Without files: the C++ files (.cpp, .h) that differ from the branch main, committed or not,
# and that still exist. With --check nothing is written: the files whose formatting differs are
# listed and the script fails when there is one. The code base is formatted file by file as
# changes touch it, never in one sweep, so that history stays readable.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi

formatter="${CLANG_FORMAT:-}"
if [ -z "$formatter" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null; then
      formatter="$candidate"
      break
    fi
  done
fi
if [ -z "$formatter" ]; then
  echo "format.sh: clang-format-14 not found (apt-get install clang-format-14)" >&2
  exit 2
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  base=$(git merge-base HEAD main)
  while IFS= read -r file; do
    case "$file" in
      *.cpp | *.h) [ -f "$file" ] && files+=("$file") ;;
    esac
  done < <({ git diff --name-only "$base"; git ls-files --others --exclude-standard; } | sort -u)
fi

if [ ${#files[@]} -eq 0 ]; then
  echo "format.sh: no C++ files to format"
  exit 0
fi

if [ $check -eq 0 ]; then
  "$formatter" --style=file -i "${files[@]}"
  exit 0
fi

differ=0
for file in "${files[@]}"; do
  if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    differ=1
  fi
done
exit $differ
