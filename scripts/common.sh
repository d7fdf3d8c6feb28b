# SPDX-License-Identifier: BSD-3-Clause
# Sourced by the scripts beside it: the source folder, the number of build jobs and the --help answer.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# TRELVO_JOBS sets how many compile and test jobs run at once (default: one per processor).
JOBS=${TRELVO_JOBS:-$(nproc)}
case "$JOBS" in
'' | *[!0-9]* | 0)
    echo "TRELVO_JOBS must be a positive number, not '$JOBS'" >&2
    exit 2
    ;;
esac

# Prints the calling script's header comment (the lines after the shebang up to the first non-comment).
usage()
{
    sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" | grep -v '^SPDX-License-Identifier'
}

# Answers --help anywhere among the arguments.
answer_help()
{
    local arg
    for arg in "$@"; do
        if [ "$arg" = --help ] || [ "$arg" = -h ]; then
            usage
            exit 0
        fi
    done
}

# For a script whose only argument is one optional flag: prints 1 when the arguments are that flag, 0 when
# there are none, and fails on anything else.
#   FIX=$(optional_flag --fix "$@")
optional_flag()
{
    local flag=$1
    shift
    if [ $# = 0 ]; then
        echo 0
    elif [ $# = 1 ] && [ "$1" = "$flag" ]; then
        echo 1
    else
        echo "unknown arguments: $* (see --help)" >&2
        exit 2
    fi
}

# Fails on an argument the calling script does not know.
unknown_argument()
{
    echo "unknown argument: $1 (see --help)" >&2
    exit 2
}

# Installs the missing packages unless the first argument is 0, then builds the preset that the second names.
#   install_and_build "$INSTALL" default
install_and_build()
{
    if [ "$1" = 1 ]; then
        "$ROOT/scripts/install-deps.sh"
    fi
    "$ROOT/scripts/build.sh" "$2"
}
