# Shared by the scripts: the repository's root, the number of cores, and one build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# build DIR [cmake options...]: configures DIR and builds everything in it on all cores. A
# new build directory gets a debug build with Ninja when it is installed, else make.
build() {
    local dir=$1
    shift
    local first=()
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        first=(-DCMAKE_BUILD_TYPE=Debug)
        if command -v ninja >/dev/null; then first+=(-G Ninja); fi
    fi
    cmake -S "$root" -B "$dir" "${first[@]}" "$@"
    cmake --build "$dir" -j "$jobs"
}
