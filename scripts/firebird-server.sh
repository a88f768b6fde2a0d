#!/usr/bin/env bash
# start: makes sure a Firebird server listens on loopback; prints "started" when this call
# started it (so the caller can stop it again). stop: stops it.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
case "${1:-}" in
  start)
    if listening; then exit 0; fi
    $SUDO /etc/init.d/firebird3.0 start >/dev/null 2>&1 || true
    for _ in $(seq 1 50); do
      if listening; then echo started; exit 0; fi
      sleep 0.2
    done
    echo "Firebird server did not start" >&2
    exit 1
    ;;
  stop)
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
