# Runs a test command of ctest; every failure counts. The failed tests then run once more, only to tell those
# that fail now and then, which passed when run again, from those that fail every time.
#   run_tests FAILED_LIST ctest [options]    FAILED_LIST is the LastTestsFailed.log of the build folder
run_tests() {
    local failed_list=$1 first again
    shift
    # ctest leaves the list of an earlier run in place when no test fails.
    rm -f "$failed_list"
    "$@" && return
    [ -f "$failed_list" ] || return 1
    first=$(cat "$failed_list")
    echo "Running the failed tests once more, to tell which fail only now and then:"
    rm -f "$failed_list"
    "$@" -I "0,0,0,$(cut -d: -f1 <<<"$first" | paste -sd,)" &>/dev/null || true
    again=$([ -f "$failed_list" ] && cut -d: -f2- "$failed_list" || true)
    while IFS= read -r name; do
        if grep -qxF -- "$name" <<<"$again"; then
            echo "  failed again: $name"
        else
            echo "  passed only when run again: $name"
        fi
    done < <(cut -d: -f2- <<<"$first")
    return 1
}
