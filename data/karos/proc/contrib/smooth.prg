! ++
!  SMOOTH: box smoothing of an image (a contributed procedure)
!  Use as  @c smooth in out [size]
! +
WRITE/OUT "smoothing {P1}"
