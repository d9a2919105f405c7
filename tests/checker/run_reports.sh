#!/bin/sh
# Runs tvxprv on the Fortran fixtures and on hostile inputs made here, and
# compares its reports and exit statuses with the expected ones.
#   run_reports.sh TVXPRV FIXTURES EXPECTED WORKDIR
set -u
tvxprv=$1 fixtures=$2 expected=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cp "$fixtures"/*.f "$work"/ && cd "$work" || exit 1
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# check "EXPECTED..." STATUS ARGS...: the report must equal the expected
# files joined, the status must be STATUS, and nothing may go to stderr
# (where the sanitizers report).
check() {
    want=$1 status=$2
    shift 2
    : > want.out
    for e in $want; do cat "$expected/$e" >> want.out; done
    "$tvxprv" "$@" > got.out 2> got.err
    got=$?
    [ "$got" -eq "$status" ] || fail "tvxprv $*: status $got, expected $status"
    cmp -s want.out got.out || { fail "tvxprv $*: report differs"; diff want.out got.out; }
    [ -s got.err ] && { fail "tvxprv $*: wrote to stderr"; cat got.err; }
}

# runs STATUS ARGS...: only the status and a quiet stderr are checked.
runs() {
    status=$1
    shift
    "$tvxprv" "$@" > /dev/null 2> got.err
    got=$?
    [ "$got" -eq "$status" ] || fail "tvxprv $*: status $got, expected $status"
    [ -s got.err ] && { fail "tvxprv $*: wrote to stderr"; cat got.err; }
}

# Reports on the fixtures.
check calls.out 0 calls.f
check declare.out 0 declare.f
check form.out 0 form.f
check names.out 0 names.f
check level_nolevel.out 0 level.f
check level.out 0 level.f -L
check continue.out 1 continue.f

# The command line.
check usage.out 0
check version.out 0 -v
check version.out 0 -V
check "form.out version.out" 0 form -v
check "form.out version.out" 0 form -x -V
cp level.f prog.f && cp names.f prog.for && cp declare.f x.fa
check level_nolevel.out 0 prog
check names.out 0 prog.for
check declare.out 0 x.fa
long=$(printf '%058d' 0 | tr 0 l)
cp level.f "$long.f"
check level_nolevel.out 0 "$long.for"
check calls_np.out 0 calls -np
check calls_np.out 0 calls -Np
check calls_np.out 0 calls -NP
check calls.out 0 calls -NPX
check calls_np.out 0 calls a b c d e -NP
check calls.out 0 calls a b c d e f -NP
check level.out 0 level -np -l
check "names.out" 0 names -np -l
check empty.out 0 names -NR -nc -Nu
check file_error.out 1 missing
check "file_error.out version.out" 1 missing -v
mkdir -p dir.f
check file_error.out 1 dir.f

# Untrusted input: CRLF records, an empty file, a line far beyond column 72,
# a file that ends inside a statement, and binary data.
sed 's/$/\r/' level.f > crlf.f
check level_nolevel.out 0 crlf.f
: > empty.f
check empty.out 0 empty.f
{
    printf 'C%0100000d\n' 0
    printf '      CALL ANGLE(X)%053d' 0 | tr 0 ' '
    printf '%0100000d\n' 0 | tr 0 Z
} > long.f
check long.out 0 long.f
printf 'C     no newline at the end\n      CALL CURVE(X, Y' > unterminated.f
check unterminated.out 0 unterminated.f
i=0
: > binary.f
while [ $i -lt 256 ]; do
    printf "\\$(printf %03o $i)      CALL ANGLE('\\$(printf %03o $(( (i * 7) % 256 )))\t" >> binary.f
    i=$((i + 1))
done
runs 0 binary.f -l
for n in 1 2 3 4 5 6 7 8; do cat binary.f; done > binary8.f
runs 0 binary8.f

exit $failed
