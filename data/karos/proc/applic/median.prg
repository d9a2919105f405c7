! @(#)median.prg
! ++
!  MEDIAN: median filter of an image
!  Use as  @a median in out [radius]
! +
WRITE/OUT "filtering {P1}"
