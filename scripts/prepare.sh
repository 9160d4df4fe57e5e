# Shared by ./run and ./check; both source it from the top of the tree.

install_missing_packages() {
    local wanted missing sudo=
    wanted=$(sed 's/#.*//' packages.txt | xargs -n1 | sort)
    missing=$(comm -23 <(echo "$wanted") <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' |
        awk '$1 == "installed" { print $2 }' | sort -u) | xargs)
    [ -n "$missing" ] || return 0

    echo "Installing: $missing"
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
