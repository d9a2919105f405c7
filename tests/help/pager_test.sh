# The pager: marks filtered from help lines, the page prompt and its
# answers, the modes that turn paging off, and LOG(1) kept for the caller.
. "$HELP_TEST_LIB"

printf 'long.alq\t[long]\nmarks.alq\t[marks]\n' | put help/findall.alc
seq -f 'line %g' 1 50 | put help/long.alq
# "HELP [x" shows the whole file: lines beginning with '%' or '\' are
# comments, a line beginning with '|' is a mark of the pager.
put help/marks.alq <<'X'
% comment
\hidden
|hidden too
a | b
a|b
a \| b
back\slash
x |y
x| y

last|
X

run "HELP [marks"
expect "marks are dropped from help lines" <<'X'
a  b
a|b
a | b
backslash
x y
x y
 
last|
X

# LOG(11) = 22 gives pages of 20 lines: the prompt comes after line 21 and
# again after 21 more; q stops the output.
printf '\nq\n' > answers
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,0,0,22" "ERROR=0,0" < answers
{ seq -f 'line %g' 1 21; echo; printf "\\\\rhit return to continue, 'q' + return to quit "
  seq -f 'line %g' 22 42; echo; printf "\\\\rhit return to continue, 'q' + return to quit <eof>\n"; } > expected
expect "prompt after 21 lines, q quits" < expected

# The rest of an answer's line is not taken as the next answer; an answer of
# "Q" quits as well.
printf 'go on\nQ\n' > answers
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,0,0,22" "ERROR=0,0" < answers
expect "an answer is one line" < expected

# At the end of the input the pager goes on without waiting.
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,0,0,42" "ERROR=0,0" < /dev/null
{ seq -f 'line %g' 1 41; echo; printf "\\\\rhit return to continue, 'q' + return to quit "
  seq -f 'line %g' 42 50; } > expected
expect "end of input does not stop the output" < expected

# Display mode 1 never pages; element 4 of KAR$MODE or LOG(9) page without
# asking; so does an ERROR(2) above 1.
seq -f 'line %g' 1 50 > expected
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,0,0,5" "ERROR=0,0" "KAR\$MODE=0,0,1" < /dev/null
expect "display mode 1 never prompts" < expected
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,0,0,5" "ERROR=0,0" "KAR\$MODE=0,0,0,1" < /dev/null
expect "KAR\$MODE(4) pages without asking" < expected
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,1,0,5" "ERROR=0,0" < /dev/null
expect "LOG(9) pages without asking" < expected
run "HELP [long" "LOG=0,0,0,0,0,0,0,0,0,0,5" "ERROR=0,2" < /dev/null
expect "ERROR(2) of 2 pages without asking" < expected

# LOG(1) is zeroed for the run and has its old value again at the end.
run "HELP [marks" "LOG=7,0,0,0,0,0,0,0,0,0,24"
grep -q '^LOG = 7,0,0,0,0,0,0,0,0,0,24$' "$WORK/keys" && echo "ok: LOG(1) restored" || fail "LOG(1) restored: $(grep LOG "$WORK/keys")"

# Quitting inside a listing stops all further output of the command.
printf 'A\nB\nC\nD\nE\n' | put help/alll.hlz
echo q > answers
run "HELP" "LOG=0,0,0,0,0,0,0,0,0,0,4" "ERROR=0,0" < answers
printf "A\nB\nC\n\n\\\\rhit return to continue, 'q' + return to quit <eof>\n" > expected
expect "quit stops the listing" < expected

finish
