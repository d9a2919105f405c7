# HELP on commands and qualifiers: the file names made from the command
# line, the order of the help directories, the command-language round and
# the messages when nothing is found.
. "$HELP_TEST_LIB"

export KAR_CONTEXT=$WORK/defs
printf '!HELP = %s/phot\n' "$WORK" | put defs/photom.ctx
echo 'KAR commands' | put help/alll.hlz
echo '[topics]' | put help/alll.alz
echo 'APPLIC commands' | put home/applic/help/alll.hlz
echo 'PHOT commands' | put phot/alll.hlz
contexts="INPUTC=photom  ccdproc "

run "HELP" "$contexts"
expect "listing of everything" <<'X'
KAR commands
   
for commands of the KAROS Command Language use: HELP/CL comnd/qualif
   
for commands from context: photom  
PHOT commands
 
APPLIC commands
   
[topics]
 To obtain information about these topics enter:    HELP [topic]
 the first '[' is very important - otherwise minimum match is used
X

put help/load.hlc <<'X'
% help of LOAD
SECTION./IMAG
LOAD/IMAGE frame

SECTION./TABL
LOAD/TABLE table
X
echo 'LOAD in applic' | put home/applic/help/load.hlc
echo 'LOAD in photom' | put phot/load.hlc
run "HELP load" "$contexts"
expect "command help from KAR_HELP, applic and the contexts" <<'X'
LOAD/IMAGE frame
LOAD/TABLE table
LOAD in applic
LOAD in photom
 
For detailed information on individual commands
enter 'HELP command/qualif' or 'HELP command/ ' if no qualifier exists
X

put help/load_imag.hlq <<'X'
\es\co
LOAD/IMAGE                              title line
\es\on
not shown
Purpose:
   load an image
X
qualhelp='LOAD/IMAGE                              title line
    
Purpose:
   load an image'
for cmdline in "HELP load/ima" "HELP load/IMAGE" "HELP load/ima?" "HELP load/im" "HELP load/i"; do
    run "$cmdline" "$contexts"
    expect "$cmdline shows load_imag.hlq" <<< "$qualhelp"
done

# load_tabl.hlq lies only in the context's directory.
printf '\\es\ntable title\nPurpose: tables\n' | put phot/load_tabl.hlq
run "HELP load/tab" "$contexts"
expect "qualifier help found in a context" <<'X'
table title
    
Purpose: tables
X

# "??" asks for the first lines of the qualifier's section.
run "??HELP load/imag" "$contexts"
expect "short help of a qualifier" <<'X'
LOAD/IMAGE frame
 
X

# Names rewritten before the look-up.
echo 'help of $ commands' | put help/vaxx.hlc
printf '\\es\nHELP/KEYWORD\nPurpose: keys\n' | put help/help_keyw.hlq
run 'HELP $ls'
expect '$ becomes vaxx' <<'X'
help of $ commands
 
For detailed information on individual commands
enter 'HELP command/qualif' or 'HELP command/ ' if no qualifier exists
X
run "HELP help/k"
expect "help/k becomes help_keyw" <<'X'
HELP/KEYWORD
    
Purpose: keys
X

# The command language: HELP/CL directly, or after the help files fail.
printf '\\es\\co\nGOTO label\nPurpose: jump\n' | put help/goto.mlc
printf '\\es\\co\nIF cond\nPurpose: test\n' | put help/if.mlc
echo 'CL commands' | put help/alll.mlz
for cmdline in "HELP/CL goto" "HELP/CL got" "HELP goto"; do
    run "$cmdline"
    expect "$cmdline shows goto.mlc" <<'X'
GOTO label
    
Purpose: jump
X
done
for cmdline in "HELP endif" "HELP/CL elseif" "HELP if"; do
    run "$cmdline"
    expect "$cmdline shows if.mlc" <<'X'
IF cond
    
Purpose: test
X
done
run "HELP/CL"
expect "listing of the command language" <<'X'
CL commands
X

# Nothing found in either round.
run "HELP xyzabc"
expect "6-character command" <<'X'
xyzabc - no help file found (invalid command ...)
X
run "HELP xyz"
expect "short command" <<'X'
xyz - no help file found (typing more characters might help ...)
X
run "HELP load/abcd"
expect "4-character qualifier" <<'X'
load_abcd - no help file found (invalid qualifier ...)
X

# Names that could leave the help tree are refused.
echo 'secret' | put secret.hlc
for word in "../secret" "load/../../secret" "load/a..b" "..x" "a/b/c"; do
    run "HELP $word"
    expect "$word refused" <<< "$word - invalid name in HELP command..."
done

finish
