# bash completion for apwizard-cli: its commands, their words and options, and the options' values.

_apwizard_cli()
{
    # Words are taken from the line itself: COMP_WORDS would split a MAC address at its colons.
    local line=${COMP_LINE:0:COMP_POINT}
    local -a words
    read -ra words <<<"$line"
    [[ $line == *[[:space:]] ]] && words+=("")
    local cur=${words[-1]} prev=${words[-2]:-}

    local commands="discover doctor show set-mode set-ip set-wireless survey wps help"
    local options="--device --password --adapter --json --timeout --settings --help"
    local valued=" --device --password --adapter --timeout --settings --ssid --mode --security --key --wep-bits --auth --wpa "

    COMPREPLY=()
    case $prev in
        --adapter)
            COMPREPLY=($(compgen -W "$(command ls /sys/class/net 2>/dev/null)" -- "$cur"))
            return ;;
        --settings)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -X '!*.[iI][nN][iI]' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
        --mode) COMPREPLY=($(compgen -W "bgn bg n" -- "$cur")); return ;;
        --security) COMPREPLY=($(compgen -W "none wep wpa-psk" -- "$cur")); return ;;
        --wep-bits) COMPREPLY=($(compgen -W "64 128" -- "$cur")); return ;;
        --auth) COMPREPLY=($(compgen -W "open shared auto" -- "$cur")); return ;;
        --wpa) COMPREPLY=($(compgen -W "wpa wpa2 auto" -- "$cur")); return ;;
        --device|--password|--timeout|--ssid|--key) return ;;
    esac

    # The command is the first word that is neither an option nor an option's value.
    local i command="" arguments=0
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        if [[ ${words[i]} == -- ]]; then
            break
        elif [[ $valued == *" ${words[i]} "* ]]; then
            ((i++))
        elif [[ ${words[i]} != -* ]]; then
            if [[ -z $command ]]; then command=${words[i]}; else ((arguments++)); fi
        fi
    done

    if [[ $cur == -* ]]; then
        case $command in
            set-wireless) options+=" --ssid --mode --security --key --wep-bits --auth --wpa" ;;
            wps) options+=" --ssid" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    local choices=""
    case $command in
        "") choices=$commands ;;
        set-mode) ((arguments == 0)) && choices="ap client" ;;
        set-ip) ((arguments == 0)) && choices="dhcp static" ;;
        wps) ((arguments == 0)) && choices="pbc pin" ;;
        help) ((arguments == 0)) && choices=${commands% help} ;;
    esac
    COMPREPLY=($(compgen -W "$choices" -- "$cur"))
}
complete -F _apwizard_cli apwizard-cli
