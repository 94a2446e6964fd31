# Shared steps of the play and test commands: install what is missing, build what changed.
# Sourced by tools/play.sh and tools/test.sh.

BUILD_PACKAGES="cmake ninja-build g++ qt6-base-dev pkg-config libsndfile1-dev libpulse-dev libxcb1-dev fonts-dejavu-core fonts-liberation2"
TEST_PACKAGES="xvfb xauth xdotool x11-utils x11-xserver-utils openbox imagemagick pulseaudio pulseaudio-utils sox
    weston qt6-wayland desktop-file-utils appstream libxml2-utils man-db lintian dpkg-dev file
    at-spi2-core python3-pyatspi dbus orca speech-dispatcher espeak-ng"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are not installed yet; does nothing when all are there.
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -q
    as_root apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
}

# configure_tree DIR [cmake options...]: configures once; later runs leave the configuration alone.
configure_tree() {
    local dir=$1
    shift
    if [ -e "$dir" ] && [ ! -w "$dir" ]; then
        echo "$dir/ belongs to another user (an earlier run as root?); give it back with: sudo chown -R $(id -un) $dir" >&2
        exit 1
    fi
    if [ ! -f "$dir/build.ninja" ]; then
        echo "First build in $dir/: configuring and compiling everything takes a few minutes, once; later runs rebuild only what changed."
        cmake -S . -B "$dir" -G Ninja "$@"
    fi
}

# build_tree DIR [cmake options...]: configures once, then rebuilds only what changed.
build_tree() {
    configure_tree "$@"
    cmake --build "$1"
}

# give_back DIR...: a run as root in a project folder that belongs to a user hands the build
# folders it made back to that user, so the user's own runs can go on rebuilding them.
give_back() {
    [ "$(id -u)" -eq 0 ] && [ "$(stat -c %u .)" -ne 0 ] || return 0
    local d
    for d in "$@"; do
        if [ -e "$d" ]; then chown -R --reference=. "$d"; fi
    done
}

# start_sound_server DIR: a private PulseAudio with a silent output (a null sink named nullsink)
# whose runtime files live in DIR/xdg; exports PULSE_SERVER and adds its process to `pids`.
start_sound_server() {
    local dir=$1
    mkdir -m 700 -p "$dir/xdg"
    HOME="$dir" XDG_RUNTIME_DIR="$dir/xdg" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix >"$dir/pulse.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -S "$dir/xdg/pulse/native" ] && break; sleep 0.1; done
    [ -S "$dir/xdg/pulse/native" ] || { cat "$dir/pulse.log"; echo "the sound server did not start"; exit 1; }
    export PULSE_SERVER="unix:$dir/xdg/pulse/native"
}

# start_display DIR: a virtual display (Xvfb, 1280 x 1024) on a free number, which Xvfb picks
# itself (two runs at once never race for the same number); exports DISPLAY and adds its process
# to `pids`. No reset when the last client leaves: a client connecting during one is refused.
start_display() {
    local dir=$1
    : >"$dir/display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || { cat "$dir/xvfb.log"; echo "the virtual display did not start"; exit 1; }
    export DISPLAY=":$(head -1 "$dir/display")"
}
