# Bash completion for orvane: command names, the options of each command,
# and file names for the database and CSV arguments. Installed into
# share/bash-completion/completions/orvane.
_orvane() {
    local cur prev command i
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
    local commands="create delete tables columns indices show export import drop"
    command=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
            -*) ;;
            *) command="${COMP_WORDS[i]}"; break ;;
        esac
    done
    if [[ -z "$command" ]]; then
        if [[ "$cur" == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version -q --quiet" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi
    case "$prev" in
        --format) COMPREPLY=($(compgen -W "table csv json" -- "$cur")); return ;;
        -o|--output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --limit|--delimiter|--type|--string-table|--index|--unique) return ;;
    esac
    local options="--help -q --quiet"
    case "$command" in
        tables|columns|indices) options+=" --format" ;;
        show) options+=" --format --limit" ;;
        export) options+=" -o --output --delimiter" ;;
        import) options+=" --type --string-table --index --unique --delimiter" ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _orvane orvane
