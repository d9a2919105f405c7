# The help directories of application contexts: where the definition file
# is found, and how its "!HELP = " line names the directory.
. "$HELP_TEST_LIB"

export KAR_CONTEXT=$WORK/defs KAR_HOME=$WORK/karhome PIPE_HOME=$WORK/pipe
define() {  # define NAME HELPLINE [FILE]
    printf '! context %s\n!HELP = %s\n' "$1" "$2" | put "${3:-defs/$1.ctx}"
}
define appctx "applic"
define stdctx "  STDRED  "
define vers '$KAROSHOME/$KARVERS/vers/Help'
define karh '$kar_home/kh'
define pipe '$PIPE_HOME/ph/'
define plain "$WORK/plain"
define cwdctx "$WORK/cwd" run/cwdctx.ctx
define workctx "$WORK/wrk" work/workctx.ctx
printf '! no help line\n' | put defs/nohelp.ctx
for d in home/9A/applic/appctx/help home/9A/stdred/stdctx/help home/9A/vers/Help karhome/kh pipe/ph \
         plain cwd wrk; do
    echo "in $d" | put "$d/alll.hlz"
done
: > "$WORK/help/alll.alz"

export KARVERS=9A
show() {  # show CONTEXT: the context's part of the listing
    run "HELP" "INPUTC=$1"
    sed -n 's/^for commands from context: //p; /^in /p' "$WORK/out"
}
for c in "appctx:home/9A/applic/appctx/help" "stdctx:home/9A/stdred/stdctx/help" \
         "vers:home/9A/vers/Help" "karh:karhome/kh" "pipe:pipe/ph" "plain:plain" \
         "cwdctx:cwd" "workctx:wrk"; do
    name=${c%%:*}
    got=$(show "$name")
    want=$(printf '%-8s\nin %s' "$name" "${c#*:}")
    [ "$got" = "$want" ] && echo "ok: $name" || fail "$name: got '$got', want '$want'"
done
for name in nohelp undefined; do
    got=$(show "$name")
    [ -z "$got" ] && echo "ok: $name has no help directory" || fail "$name: got '$got'"
done

# Without KARVERS the home is KAROSHOME itself.
unset KARVERS
echo "in home" | put home/applic/appctx/help/alll.hlz
got=$(show appctx)
[ "$got" = "$(printf 'appctx  \nin home')" ] && echo "ok: home without KARVERS" || fail "home without KARVERS: '$got'"

# Only the first empty slot ends the context list; slots are 8 characters.
run "HELP" "INPUTC=plain   cwdctx          workctx"
sed -n 's/^for commands from context: //p' "$WORK/out" > got
printf 'plain   \ncwdctx  \n' | expect_file "context list ends at a blank slot" run/got

finish
