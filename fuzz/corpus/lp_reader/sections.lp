Maximise
 COST: 2x + 3 y - 4
st
 -5 <= x + y <= 10
 r: x + 2 + x >= 1
 R1: y <= 3
Bounds
 x free
 -inf <= y <= 5
 z = 3
Gen
 x
Bin
 w
Semis
 z
End
