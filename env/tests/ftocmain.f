C     Main program of the string-passing test programs: passes strings,
C     constants and a variable to the test routines SSP1, SSP2 and SSP3
C     in the Fortran 77 convention.  The fillers are assigned but never
C     passed.
      PROGRAM FTOCT
      CHARACTER*79 S1
      CHARACTER*161 S2
      CHARACTER*4 S3
      CHARACTER*40 F1, F2, F3
      CHARACTER*5 S5
      INTEGER N
      S1 = 'sY<01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ>'
      S2 = 's2<abcdefghijklmnopqrstuvwxyz01234567890>XYZ'
      S3 = 's3.X'
      F1 = 'where does this string go?'
      F2 = 'filling up space...'
      F3 = '&now, occupying 40 characters over here&'
      S5 = 'Zumek'
      N = 98765
      CALL SSP1(S1, -71, S2, -2)
      CALL SSP2(S1, -1, S2, -2, N, S3)
      CALL SSP3(S5, S3, S1)
      STOP
      END
