# HELP/SUBJECT: the search through the qualifier help files of KAR_HELP,
# applic and the application contexts, then the topic files of KAR_HELP.
. "$HELP_TEST_LIB"

export KAR_CONTEXT=$WORK/defs
printf '!HELP = %s/phot\n' "$WORK" | put defs/photom.ctx
printf 'Image in the first line\n\\es\\co\nLOAD/IMAGE  frame\nan image again\n' | put help/a.hlq
printf '\\es\\co\nSTAT/TABLE\nno match here\n' | put help/b.hlq
printf '\\es\\co\nCOPY/II\ncopies an IMAGE\n' | put help/c.hlq
printf 'images of topic one\n' | put help/t1.alq
printf 'an image topic\n' | put help/t2.alq
printf 'image, also not a qualifier file\n' | put help/d.hlc
printf 't1.alq\t[topic one]\n' | put help/findall.alc
printf '\\es\\co\nFILTER/MEDIAN\nsmooths an image\n' | put home/applic/help/f.hlq
printf '\\es\\co\nPHOT/APER\tin pixels\nimage photometry\n' | put phot/p.hlq

run "HELP/SUBJ image"
expect "subject search everywhere" <<'X'
LOAD/IMAGE
COPY/II
topic [topic one]
Topic not found...
FILTER/MEDIAN
PHOT/APER	in context: photom  
X
run "HELP/WHERE pixels"
expect "HELP/WHERE, contexts get their suffix" <<'X'
PHOT/APER	in context: photom  
X
rm "$WORK/help/findall.alc"
run "HELP/S topic"
expect "no topic index" <<'X'
topic [t1.alq]
topic [t2.alq]
X
run "HELP/SUBJ nowhere"
expect "nothing found" < /dev/null

for cmdline in "HELP/SUBJ ?" "HELP/SUBJ"; do
    run "$cmdline"
    expect "$cmdline explains the search" <<'X'
 
Enter subject you want to search for in the help data base.
 
All commands containing the chosen subject in their help are shown.
 
If any commands are found, we switch to "Commands" mode
and you can click on any command to navigate.
X
done

echo q > answers
run "HELP/SUBJ image" "LOG=0,0,0,0,0,0,0,0,0,0,2" "ERROR=0,0" < answers
printf "LOAD/IMAGE\n\n\\\\rhit return to continue, 'q' + return to quit <eof>\n" > expected
expect "quit stops the search" < expected

finish
