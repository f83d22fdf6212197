# What the scripts share. Sourcing it moves to the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_packages() {
    local packages missing=() sudo=()
    mapfile -t packages < <(grep -v '^#' scripts/packages.txt | grep .)

    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "Nothing is installed for you on this system. Gridhold needs what these Debian 12 packages hold:" >&2
        echo "  ${packages[*]}" >&2
        return
    fi

    for package in "${packages[@]}"; do
        grep -qx installed <(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1 werror=OFF
    shift
    [[ -z ${CI:-} ]] || werror=ON
    install_packages
    cmake --preset "$preset" -DGRIDHOLD_WERROR=$werror --log-level=WARNING
    cmake --build --preset "$preset" --parallel "$(nproc)" --target "${@:-all}"
}
