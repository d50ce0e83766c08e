#!/usr/bin/env bash
# Builds the Debian package in build-package/ (a release tree without the tests) and checks
# it with lintian, failing on any error. Installs dpkg-dev (for the dependencies) and lintian
# when they are missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing build package

dir=$root/build-package
first=()
if [ ! -f "$dir/CMakeCache.txt" ]; then
    first=(-DCMAKE_BUILD_TYPE=Release -DMENUMAINT_TESTS=OFF)
    if command -v ninja >/dev/null; then first+=(-G Ninja); fi
fi
cmake -S "$root" -B "$dir" "${first[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
(cd "$dir" && cpack -G DEB)
package=$(ls "$dir"/menumaint_*.deb)
lintian --fail-on error "$package"
echo "Built $package; install it with: apt install $package"
