"""A world map in the Hammer projection: meridians and parallels drawn as
map curves, which follow the projection, and a track across the map.
Run: python3 24_maps.py [device]"""
import sys
import torvex

N = 181

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Hammer projection", 300, 150)
torvex.axslen(2200, 1100)
torvex.projct("HAMM")
torvex.grafmp(-180.0, 180.0, -180.0, 30.0, -90.0, 90.0, -90.0, 30.0)
for m in range(-180, 181, 30):  # meridians
    torvex.curvmp([float(m)] * N, [float(i - 90) for i in range(N)], N)
for p in range(-60, 61, 30):  # parallels
    torvex.curvmp([float(2 * i - 180) for i in range(N)], [float(p)] * N, N)
# a track from south-west to north-east
x = [float(2 * i - 180) for i in range(N)]
y = [(i - 90) * 0.5 for i in range(N)]
torvex.color("RED")
torvex.curvmp(x, y, N)
torvex.color("FORE")
torvex.endgrf()

torvex.tvxfin()
