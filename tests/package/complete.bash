#!/usr/bin/env bash
# Asks the installed bash completion what it offers for a command line, as bash would on
# TAB, and prints the candidates one a line, sorted:
#   complete.bash quorvel-gen generate --template ''
# The last argument is the word being completed (empty for a new word).
set -uo pipefail
source /usr/share/bash-completion/bash_completion
# Loads the completion the way bash-completion does on first use: by the command's name.
__load_completion "$1" || { echo "no completion found for $1" >&2; exit 3; }
registration=$(complete -p "$1" 2>/dev/null) || { echo "completion for $1 not registered" >&2; exit 3; }
function=$(sed -n 's/.* -F \([^ ]*\) .*/\1/p' <<<"$registration")
[[ -n $function ]] || { echo "no completion function in: $registration" >&2; exit 3; }

# Outside readline compopt has no completion to change and only complains.
compopt() { :; }

COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
exit 0
