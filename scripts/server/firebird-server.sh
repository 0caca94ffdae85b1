# Starts and stops a private Firebird 3 server for the test run.
#
# Source this file, then call
#   fb_server_start   starts the server; exports ISC_USER, ISC_PASSWORD and
#                     ORVANE_TEST_DB_HOST for the client side
#   fb_server_stop    stops it and removes its run directory
#
# The server runs as the user "firebird" from a run directory of its own
# (its own firebird.conf, databases.conf, security database and lock
# directory), listens on the loopback address only, and has a SYSDBA password
# made up for this run. The password is never printed. The system's files in
# /etc/firebird and the embedded engine's lock directory /tmp/firebird are
# left as they are, so the embedded tests see the machine unchanged.

FB_SYSTEM_ROOT=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_SYSTEM_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
FB_SERVER_BIN=/usr/sbin/firebird
FB_ISQL=/usr/bin/isql-fb

FB_RUN_DIR=""
FB_SERVER_PID=""

fb__log() { echo "[firebird-server] $*" >&2; }

# True when something listens on TCP port $1 of the loopback address.
fb__port_busy() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Runs a command as the server's user with the run's environment. It execs
# the command, so that a background call's $! is the command's own process.
fb__as_server_user() {
    exec setpriv --reuid=firebird --regid=firebird --init-groups \
        env FIREBIRD="$FB_RUN_DIR/root" FIREBIRD_LOCK="$FB_RUN_DIR/lock" \
            FIREBIRD_TMP="$FB_RUN_DIR/tmp" HOME="$FB_RUN_DIR" "$@"
}

fb_server_start() {
    if [[ ! -x "$FB_SERVER_BIN" || ! -x "$FB_ISQL" ]]; then
        fb__log "the Firebird server is not installed (package firebird3.0-server)"
        return 1
    fi
    if [[ "$(id -u)" -ne 0 ]]; then
        fb__log "starting the server needs root (it runs as the user firebird)"
        return 1
    fi

    local port=3050
    while fb__port_busy "$port"; do
        port=$((port + 1))
        if (( port > 3070 )); then
            fb__log "no free port between 3050 and 3070"
            return 1
        fi
    done

    FB_RUN_DIR="$(mktemp -d /tmp/orvane-fbserver-XXXXXX)"
    mkdir -p "$FB_RUN_DIR/root" "$FB_RUN_DIR/lock" "$FB_RUN_DIR/tmp"

    # The server's root directory: the installed one, except for the three
    # configuration files, which are the run's own.
    local entry
    for entry in "$FB_SYSTEM_ROOT"/*; do
        case "$(basename "$entry")" in
            firebird.conf|databases.conf) ;;
            # A linked intl folder leaves the server without its character
            # sets ("CHARACTER SET ISO8859_1 is not installed"); a copy works.
            intl) cp -r "$(readlink -f "$entry")" "$FB_RUN_DIR/root/intl" ;;
            *) ln -s "$(readlink -f "$entry")" "$FB_RUN_DIR/root/$(basename "$entry")" ;;
        esac
    done
    {
        cat /etc/firebird/3.0/firebird.conf
        echo
        echo "# The test run's own settings."
        echo "RemoteBindAddress = 127.0.0.1"
        echo "RemoteServicePort = $port"
        echo "ServerMode = Super"
        echo "AuthServer = Srp"
        echo "UserManager = Srp"
        echo "SecurityDatabase = $FB_RUN_DIR/security3.fdb"
    } > "$FB_RUN_DIR/root/firebird.conf"
    # The security database is the run's copy (SecurityDatabase above); it
    # is reached only from inside the server, never over the network.
    {
        echo "security.db = $FB_RUN_DIR/security3.fdb"
        echo "{"
        echo "    RemoteAccess = false"
        echo "}"
    } > "$FB_RUN_DIR/root/databases.conf"
    cp "$FB_SYSTEM_SECURITY_DB" "$FB_RUN_DIR/security3.fdb"
    chown -R firebird:firebird "$FB_RUN_DIR"
    chmod 0700 "$FB_RUN_DIR"

    # A password for this run only: 24 letters and digits.
    local password
    password="$(tr -dc 'A-Za-z0-9' < /dev/urandom | head -c 24)"

    # The security database is opened through the embedded engine (no server
    # yet, so no password is needed); the statement comes on standard input so
    # that the password never appears on a command line.
    if ! printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$password" \
        | (fb__as_server_user "$FB_ISQL" -q -user SYSDBA "$FB_RUN_DIR/security3.fdb") \
            > "$FB_RUN_DIR/setup.log" 2>&1; then
        fb__log "setting the SYSDBA password failed:"
        sed 's/^/    /' "$FB_RUN_DIR/setup.log" >&2
        fb_server_stop
        return 1
    fi

    (fb__as_server_user "$FB_SERVER_BIN") > "$FB_RUN_DIR/server.log" 2>&1 < /dev/null &
    FB_SERVER_PID=$!

    local tries=0
    until fb__port_busy "$port"; do
        if ! kill -0 "$FB_SERVER_PID" 2>/dev/null; then
            fb__log "the server exited at start:"
            sed 's/^/    /' "$FB_RUN_DIR/server.log" >&2
            FB_SERVER_PID=""
            fb_server_stop
            return 1
        fi
        tries=$((tries + 1))
        if (( tries > 100 )); then
            fb__log "the server did not listen on port $port within 10 s"
            fb_server_stop
            return 1
        fi
        sleep 0.1
    done

    export ISC_USER=SYSDBA
    export ISC_PASSWORD="$password"
    if (( port == 3050 )); then
        export ORVANE_TEST_DB_HOST=localhost
    else
        export ORVANE_TEST_DB_HOST="localhost/$port"
    fi
    fb__log "server running (pid $FB_SERVER_PID) on 127.0.0.1:$port; tests use $ORVANE_TEST_DB_HOST:/path"
}

fb_server_stop() {
    if [[ -n "$FB_SERVER_PID" ]]; then
        kill -TERM "$FB_SERVER_PID" 2>/dev/null || true
        local tries=0
        while kill -0 "$FB_SERVER_PID" 2>/dev/null; do
            tries=$((tries + 1))
            if (( tries > 100 )); then
                kill -KILL "$FB_SERVER_PID" 2>/dev/null || true
                break
            fi
            sleep 0.1
        done
        wait "$FB_SERVER_PID" 2>/dev/null || true
        fb__log "server stopped"
        FB_SERVER_PID=""
    fi
    if [[ -n "$FB_RUN_DIR" && -d "$FB_RUN_DIR" ]]; then
        if [[ -n "${ORVANE_KEEP_SERVER_LOG:-}" && -s "$FB_RUN_DIR/server.log" ]]; then
            cp "$FB_RUN_DIR/server.log" "$ORVANE_KEEP_SERVER_LOG"
        fi
        rm -rf "$FB_RUN_DIR"
        FB_RUN_DIR=""
    fi
    unset ISC_PASSWORD ORVANE_TEST_DB_HOST
}
