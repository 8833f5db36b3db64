#!/usr/bin/env bash
# The show on a private X server, ended by SIGTERM, SIGINT and SIGHUP and by the server going
# away (signal_probe.py says what each must look like).
# usage: run_signals.sh ROSEHEART none|openbox|fluxbox
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
start_x_session "$2"
server=${started[0]}

# The show reads the folder Default beside its own binary.
mkdir "$WORK/show"
ln "$1" "$WORK/show/roseheart" 2>/dev/null || cp "$1" "$WORK/show/roseheart"
python3 "$here/show_content.py" make "$WORK/show/Default"
python3 "$here/signal_probe.py" "$WORK/show/roseheart" "$server" || fail "$2"
