#!/usr/bin/env bash
# Installs every system package the project needs, once. Quiet when all is there.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libegl1-mesa-dev libgles-dev libgl1-mesa-dri
  libbullet-dev libtbb-dev libglm-dev nlohmann-json3-dev libsqlite3-dev
  libfreetype-dev libstb-dev libopenal-dev libtweeny-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev glslang-tools time util-linux
  libbackward-cpp-dev libdw-dev
)
# Arguments name further packages for one tool (the fuzzer's compiler); then only those are checked.
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install packages" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
