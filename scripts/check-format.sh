#!/usr/bin/env bash
# Checks that our C++ sources are formatted as .clang-format says; formats nothing. Lists each
# file that clang-format would change and exits with 1 if there is any.
# Usage: scripts/check-format.sh [FOLDER-OR-FILE...]   (default: every folder of our sources)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is not installed (apt-get install clang-format)" >&2
    exit 2
fi
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(engine game app tests bench fuzz tools)
differ=0
while IFS= read -r -d '' file; do
    case "$file" in *.h | *.cpp) ;; *) continue ;; esac
    if ! clang-format --style=file "$file" | cmp -s "$file" -; then
        echo "$file"
        differ=1
    fi
done < <(git ls-files -z -- "${folders[@]}")
if [ "$differ" -ne 0 ]; then
    echo "check-format: the files above differ from .clang-format; run clang-format -i on them" >&2
fi
exit "$differ"
