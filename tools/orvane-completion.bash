# Bash completion for orvane: command names, the options of each command,
# file names for the database and CSV arguments, folder names for --log,
# and the database's table names for a TABLE argument (asked of the tool
# itself: `orvane tables FILE --format csv`). Installed into
# share/bash-completion/completions/orvane.
_orvane() {
    local cur prev command i word
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
    local commands="create delete tables columns indices show export import drop"
    # The options that take a value, whose value is not an argument.
    local valued="--log --format --limit -o --output --delimiter --type --string-table --index --unique"
    case "$prev" in
        --log) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        --format) COMPREPLY=($(compgen -W "table csv json" -- "$cur")); return ;;
        -o|--output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --limit|--delimiter|--type|--string-table|--index|--unique) return ;;
    esac
    # The command, and the arguments after it before the word completed.
    command=""
    local arguments=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        word="${COMP_WORDS[i]}"
        if [[ " $valued " == *" $word "* ]]; then
            ((i++))
        elif [[ "$word" == -?* ]]; then
            :
        elif [[ -z "$command" ]]; then
            command="$word"
        else
            arguments+=("$word")
        fi
    done
    if [[ -z "$command" ]]; then
        if [[ "$cur" == -* ]]; then
            COMPREPLY=($(compgen -W "--help --help-all --version -q --quiet --log" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi
    local options="--help -q --quiet"
    case "$command" in
        tables|columns|indices) options+=" --format" ;;
        show) options+=" --format --limit" ;;
        export) options+=" -o --output --delimiter" ;;
        import) options+=" --type --string-table --index --unique --delimiter" ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case "$command" in
        columns|indices|show|export|import|drop)
            if ((${#arguments[@]} == 1)); then
                local names
                names="$("${COMP_WORDS[0]}" -q tables "${arguments[0]}" --format csv 2>/dev/null | tail -n +2)"
                COMPREPLY=($(compgen -W "$names" -- "$cur"))
                return
            fi
            ;;
    esac
    COMPREPLY=($(compgen -f -- "$cur"))
}
complete -o filenames -F _orvane orvane
