#!/usr/bin/env bash
# start: makes sure a Firebird server answers where the tests and tools connect ("localhost",
# which Debian's own /etc/hosts maps to both 127.0.0.1 and ::1); prints "started" when this
# call started it (so the caller can stop it again). stop: stops it. restart: stops it, waits
# until the old server is gone and starts it again (tests that restart it in their middle; every
# attachment of every client is lost), returning once it answers.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
host="${ZV_TEST_HOST:-localhost}"
# bash tries every address the name resolves to, as the Firebird client does, so this follows
# the address the server really bound (RemoteBindAddress = localhost may be ::1 or 127.0.0.1).
listening() { (exec 3<>"/dev/tcp/$host/3050") 2>/dev/null; }
running() { pidof /usr/sbin/fbguard >/dev/null 2>&1 || pidof /usr/sbin/firebird >/dev/null 2>&1; }
case "${1:-}" in
  start)
    if listening; then exit 0; fi
    ours=""
    # A server that runs already (still starting, perhaps) is given time but never stopped here.
    if ! running; then
      $SUDO /etc/init.d/firebird3.0 start >/dev/null 2>&1 || true
      ours=1
    fi
    for _ in $(seq 1 50); do
      if listening; then [ -n "$ours" ] && echo started; exit 0; fi
      sleep 0.2
    done
    if [ -z "$ours" ]; then
      echo "A Firebird server is running but does not answer on $host:3050" >&2
      exit 1
    fi
    # Not left behind: nobody would stop it.
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    echo "Firebird server did not start on $host:3050" >&2
    exit 1
    ;;
  stop)
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    ;;
  restart)
    $SUDO /etc/init.d/firebird3.0 stop >/dev/null 2>&1 || true
    # The init script may return while the server process still holds the port: a "listening"
    # then would be the old server's.
    for _ in $(seq 1 100); do
      if ! running && ! listening; then break; fi
      sleep 0.2
    done
    if running || listening; then
      echo "Firebird server did not stop" >&2
      exit 1
    fi
    $SUDO /etc/init.d/firebird3.0 start >/dev/null 2>&1 || true
    for _ in $(seq 1 100); do
      if listening; then exit 0; fi
      sleep 0.2
    done
    echo "Firebird server did not start again on $host:3050" >&2
    exit 1
    ;;
  *) echo "usage: $0 start|stop|restart" >&2; exit 2 ;;
esac
