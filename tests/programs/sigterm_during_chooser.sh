#!/usr/bin/env bash
# Runs the first start (no VIDEO.DAT) through the capture driver with the
# display-mode chooser held open: SIGTERM while it is shown must end the box
# and then the program as the chooser's Cancel does (exit code 0, nothing
# remembered in VIDEO.DAT).
. "$(dirname "$0")/held_box.sh"
rm -f "$root/VIDEO.DAT"
start_with_box hold-chooser "Select Device"
terminate_expecting 0
[ -e "$root/VIDEO.DAT" ] && fail "a mode was remembered though none was chosen"
echo "ok"
