#!/bin/sh
# Installs the Debian packages the build needs, when they are missing.
# Usage: tools/install-deps.sh [extra packages...]
set -e
packages="cmake make g++ gcc pkg-config binutils libfftw3-dev liblapacke-dev liblapack-dev \
libopenblas0-serial libopenblas-serial-dev libgtest-dev libbenchmark-dev $*"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
