# Help files are outside input: long lines arrive in pieces of 80
# characters, odd bytes pass without harm, and no file is read past its
# bounded number of lines.
. "$HELP_TEST_LIB"

printf 'long.alq\t[long]\nbin.alq\t[bin]\nmany.alq\t[many]\n' | put help/findall.alc
{ printf '%0200d\n' 0 | tr 0 a; } | put help/long.alq
run "HELP [long"
expect "a long line in pieces" <<X
$(printf '%080d' 0 | tr 0 a)
$(printf '%080d' 0 | tr 0 a)
$(printf '%040d' 0 | tr 0 a)
X

printf 'nul\0byte\r\n\377\376 |\n' | put help/bin.alq
run "HELP [bin"
printf 'nul byte\n\377\376 \n' > expected
expect "NUL bytes become blanks, CR LF ends a line" < expected

seq 1 100005 | put help/many.alq
run "HELP [many" "KAR\$MODE=0,0,1"
seq 1 100000 | expect "at most 100000 lines of a file"

# A qualifier completed from a section line must stay a plain name.
printf 'SECTION./IM/.\n' | put help/load.hlc
run "HELP load/im"
expect "completion to a path is refused" <<< "load_im - no help file found (typing more characters might help ...)"

# Output that cannot be written is a failure, not a success.
run "HELP [long"
set +e
"$KARHELP" > /dev/full 2> "$WORK/err"
status=$?
set -e
[ "$status" = 1 ] && grep -q "output could not be written" "$WORK/err" && echo "ok: lost output fails" ||
    fail "lost output: status $status, $(cat "$WORK/err")"

finish
