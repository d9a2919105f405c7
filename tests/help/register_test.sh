# Registering application contexts in the session's context file
# KAR_WORK:FORGR<ss>.CTX, and finding a context's help through it.
. "$HELP_TEST_LIB"

ctx=work/FORGRAB.CTX

run "^ccdproc.ctx" "FULLFILE=/data/one/ccdproc.ctx"
expect "first registration" < /dev/null
expect_file "context file created" $ctx <<'X'
ccdproc /data/one/
X

run "^photom.ctx" "FULLFILE=/data/two/photom.ctx"
run "^ccdproc.ctx" "FULLFILE=/data/three/ccdproc.ctx"
expect "registering again" < /dev/null
expect_file "one record with the second directory, new ones appended" $ctx <<'X'
ccdproc /data/three/
photom  /data/two/
X
[ ! -e "$WORK/${ctx}new" ] && echo "ok: no copy left behind" || fail "copy left behind"

# Every record is copied, also those after an empty line.
printf 'photom  /data/two/\n\nlongslit/data/ls/\n' > "$WORK/$ctx"
run "^mosaic.ctx" "FULLFILE=/x/mosaic.ctx"
expect_file "records after an empty line are kept" $ctx <<'X'
photom  /data/two/

longslit/data/ls/
mosaic  /x/
X

# A name without '.' is taken as 8 characters, also where it cuts FULLFILE.
run "^abc" "FULLFILE=/somewhere/abc.ctx"
expect_file "name without a dot" $ctx <<'X'
photom  /data/two/

longslit/data/ls/
mosaic  /x/
abc     /somew
X

# Refused: a FULLFILE too short for the name, a name of more than 8
# characters; the context file stays as it was.
cp "$WORK/$ctx" before
run "^mosaic.ctx" "FULLFILE=x.ctx"
expect "short FULLFILE" 1 <<'X'
FULLFILE x.ctx is no path of mosaic.ctx...
X
run "^verylongname.ctx" "FULLFILE=/x/verylongname.ctx"
expect "long context name" 1 <<'X'
Context name verylongname has more than 8 characters...
X
run "^" "FULLFILE=/x/y/z/mosaic.ctx"
expect "no context name" 1 <<'X'
No context name after ^...
X
cmp -s before "$WORK/$ctx" && echo "ok: refused registrations change nothing" || fail "context file changed"

# A context file that exists but cannot be read (here a directory) is
# neither replaced nor overwritten.
mv "$WORK/$ctx" saved
mkdir "$WORK/$ctx"
run "^mosaic.ctx" "FULLFILE=/x/mosaic.ctx"
expect "unreadable context file" 1 <<'X'
Could not open FORGRAB.CTX in KAR_WORK...
X
[ -d "$WORK/$ctx" ] && echo "ok: unreadable file kept" || fail "unreadable context file replaced"
rmdir "$WORK/$ctx"
mv saved "$WORK/$ctx"

# A record too long to copy leaves the file alone.
{ printf 'photom  /data/two/\n'; head -c 5000 /dev/zero | tr '\0' x; echo; } > "$WORK/$ctx"
cp "$WORK/$ctx" before
run "^mosaic.ctx" "FULLFILE=/x/mosaic.ctx"
expect "record too long" 1 <<'X'
A record of FORGRAB.CTX in KAR_WORK is too long, the file is left as it was...
X
cmp -s before "$WORK/$ctx" && echo "ok: too long record keeps the file" || fail "context file changed"

# A copy that cannot be written completely (here: a file size limit)
# leaves the old file in place.
for i in $(seq 1 40); do printf 'ctx%-5d/a/directory/of/some/length/%d/\n' $i $i; done > "$WORK/$ctx"
cp "$WORK/$ctx" before
(trap '' XFSZ; ulimit -f 1; run "^mosaic.ctx" "FULLFILE=/x/mosaic.ctx"
 expect "failed write" 1 <<'X'
Could not write FORGRAB.CTX in KAR_WORK...
X
 finish) || failures=$((failures + 1))
cmp -s before "$WORK/$ctx" && echo "ok: failed write keeps the file" || fail "context file changed"
[ ! -e "$WORK/${ctx}new" ] && echo "ok: failed copy removed" || fail "failed copy left behind"

# The registered directory holds the definition file, whose help line names
# the context's help directory.
printf 'photom  %s/defs/\n' "$WORK" > "$WORK/$ctx"
printf '! definition of photom\n!HELP =   %s/phothelp   \n' "$WORK" | put defs/photom.ctx
echo 'PHOT/APERTURE   aperture photometry' | put phothelp/alll.hlz
run "HELP" "INPUTC=photom"
expect "context listed through the session file" <<'X'
   
for commands of the KAROS Command Language use: HELP/CL comnd/qualif
   
for commands from context: photom  
PHOT/APERTURE   aperture photometry
 
   
 To obtain information about these topics enter:    HELP [topic]
 the first '[' is very important - otherwise minimum match is used
X

finish
