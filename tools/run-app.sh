#!/usr/bin/env bash
# Installs what is missing, builds, and starts Gavelbook on its default data folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "$top/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Kein Bildschirm gefunden (DISPLAY ist leer): Gavelbook startet in einem virtuellen X-Server." >&2
    exec xvfb-run -a "$top/build/gavelbook" "$@"
fi
exec "$top/build/gavelbook" "$@"
