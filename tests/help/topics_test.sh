# Bracketed topics through the topic index, system keywords and the headers
# of application and contributed procedures.
. "$HELP_TEST_LIB"

printf 'host+mon.alq\t[host+monitor]\nms-win.alq\t[ms-windows]\nplot.alq  \t[plotting]\nevil.alq\t[evil]\n' | put help/findall.alc
echo 'about the host monitor' | put help/host+mon.alq
echo 'about MS windows' | put help/ms-win.alq
printf '%% topic\nabout plots\n' | put help/plot.alq
for topic in "[hostmaster]" "[HOSTM" "[host+m]"; do
    run "HELP $topic"
    expect "$topic is looked up as host+m" <<< "about the host monitor"
done
run "HELP [mswindows]"
expect "mswin becomes ms-win" <<< "about MS windows"
run "HELP [plot]"
expect "topic file without comments" <<< "about plots"
run "HELP [nothing]"
expect "topic not in the index" <<< "[nothing] - invalid topic entered ..."
run "HELP [evil]"
expect "topic file missing" <<< "[evil] - invalid topic entered ..."
printf '../../x\t[bad]\n' | put help/findall.alc
echo 'outside' | put x
run "HELP [../"
expect "index entries outside the tree are refused" <<< "[../ - invalid topic entered ..."
rm "$WORK/help/findall.alc"
run "HELP [plot]"
expect "no topic index" <<'X'
Problems opening file KAR_HELP:findall.alc 
[plot] - invalid topic entered ...
X

put monit/syskeys.unix <<'X'
C SECT./LOG

LOG/I/1/11   terminal settings
             and logging
C SECT./OUTPUTR
OUTPUTR/R/1/20  results
C SECT./OUTPUTI
OUTPUTI/I/1/20  integer results
X
run "HELP [K"
expect "all system keywords" <<'X'
		Global System Keywords:
      
LOG/I/1/11   terminal settings
             and logging
   
OUTPUTR/R/1/20  results
   
OUTPUTI/I/1/20  integer results
   
X
run "HELP/KEY log"
expect "one keyword, upper-cased" <<'X'
LOG/I/1/11   terminal settings
             and logging
X
run "HELP/KEY OUTPUT"
expect "a key matches as a prefix" <<< "OUTPUTR/R/1/20  results"
run "HELP/KEY nosuch"
expect "unknown keyword" <<< "invalid keyname in HELP/KEY command..."

put proc/median.prg <<'X'
! @(#)median.prg
! ++
!  MEDIAN: median filter
! +
WRITE/OUT "filtering"
X
printf '! ++\n! the help procedure\n! +\n' | put proc/help.prg
printf '! ++\n! FITS\n! +\n' | put proc/compFITS.prg
printf '! ++\n! contributed\n! +\n' | put contrib/smooth.prg
run "HELP/APPLIC median"
expect "application procedure header" <<< "!  MEDIAN: median filter"
run "HELP/A ?"
expect "? names the help procedure" <<< "! the help procedure"
run "HELP/A compfits"
expect "compfits becomes compFITS" <<< "! FITS"
run "HELP/CONTRIB SMOOTH"
expect "contributed procedure, lower-cased" <<< "! contributed"
for word in nosuch ../proc/median; do
    run "HELP/A $word"
    expect "HELP/A $word" <<< "invalid name in HELP/APPLIC command..."
    run "HELP/CO $word"
    expect "HELP/CO $word" <<< "invalid name in HELP/CONTRIB command..."
done

finish
