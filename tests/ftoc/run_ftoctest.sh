#!/bin/bash
# Runs a string-passing test program under a time limit and checks its exit
# status, standard output and standard error.
#
#   run_ftoctest.sh PROGRAM STATUS STDOUT STDERR
#   run_ftoctest.sh PROGRAM STATUS --any-failure
#
# STDOUT and STDERR name files with the expected text, or are "~REGEX": one
# line matching the extended regular expression. --any-failure accepts one
# failure report of a test routine on either stream: a status message on
# standard output or the fatal-signal handler's line on standard error.
set -u
program=$1 status=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

timeout 20 "$program" >"$out" 2>"$err"
rc=$?
fail=0
if [ "$rc" -ne "$status" ]; then
  echo "exit status $rc, expected $status"
  fail=1
fi

check() { # stream-name file expected
  local name=$1 file=$2 want=$3
  if [ "${want:0:1}" = "~" ]; then
    if [ "$(wc -l <"$file")" -ne 1 ] || ! grep -Eq -- "${want:1}" "$file"; then
      echo "$name does not match ${want:1}:"; cat "$file"; fail=1
    fi
  elif ! cmp -s "$want" "$file"; then
    echo "$name differs from $want:"; diff "$want" "$file"; fail=1
  fi
}

if [ "${3:-}" = "--any-failure" ]; then
  report=$(cat "$out" "$err")
  message='^\*\*\*\* (String length not recognized|Order of parameters modified|String\(s\) not recognized) \*\*\*\*, status = [0-9a-f]+ \(as %x\)$'
  signal='^\*\*\*\* Error \([0-9]+\)$'
  if [ "$(printf '%s\n' "$report" | wc -l)" -ne 1 ] ||
     ! printf '%s\n' "$report" | grep -Eq -- "$message|$signal"; then
    echo "no single failure report:"; printf '%s\n' "$report"; fail=1
  fi
else
  check "standard output" "$out" "$3"
  check "standard error" "$err" "$4"
fi
exit $fail
