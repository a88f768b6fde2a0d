#!/usr/bin/env bash
# start NAME: makes sure the CUPS scheduler runs and adds a cups-pdf queue NAME for the tests
# (its PDFs land in the printing user's ~/PDF, named after the job); prints "started" when this
# call started the scheduler, so that the caller can stop it again.
# stop NAME [started]: removes the queue, and stops the scheduler when "started" is given.
# The machine's own printers are never touched.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
name="${2:-}"
[ -n "$name" ] || { echo "usage: $0 start|stop NAME [started]" >&2; exit 2; }
running() { lpstat -r 2>/dev/null | grep -q 'is running'; }
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
case "${1:-}" in
  start)
    command -v lpadmin >/dev/null && [ -f "$ppd" ] || { echo "cups or cups-pdf is not installed" >&2; exit 1; }
    ours=""
    if ! running; then
      # Containers and fresh machines may have no init system running it.
      $SUDO /etc/init.d/cups start >/dev/null 2>&1 || $SUDO /usr/sbin/cupsd >/dev/null 2>&1 || true
      ours=1
    fi
    for _ in $(seq 1 50); do running && break; sleep 0.2; done
    if ! running; then echo "the CUPS scheduler did not start" >&2; exit 1; fi
    # Each job's id in its file name, so that copies never overwrite each other.
    printf 'Label 2\n' | $SUDO tee "/etc/cups/cups-pdf-$name.conf" >/dev/null
    $SUDO lpadmin -p "$name" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null
    [ -n "$ours" ] && echo started
    exit 0
    ;;
  stop)
    $SUDO lpadmin -x "$name" 2>/dev/null || true
    $SUDO rm -f "/etc/cups/cups-pdf-$name.conf"
    if [ "${3:-}" = "started" ]; then
      $SUDO /etc/init.d/cups stop >/dev/null 2>&1 || true
      # cupsd started by hand has no init script state to stop it by.
      if running; then $SUDO kill "$(cat /run/cups/cupsd.pid 2>/dev/null || pidof cupsd)" 2>/dev/null || true; fi
    fi
    ;;
  *) echo "usage: $0 start|stop NAME [started]" >&2; exit 2 ;;
esac
