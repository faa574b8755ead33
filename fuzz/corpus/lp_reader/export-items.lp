\ ORVANTIS problem "T \"Q\" \x01"
\ Minimise row OBJ; its own minimum -0 and maximum 5 constrain nothing.
\ ORVANTIS objective limits -0 5
\ ORVANTIS columns X A_B Y
\ ORVANTIS name column A_B "A B  "
\ ORVANTIS name row OBJ "O J"
\ ORVANTIS value column Y maximum 0
\ ORVANTIS value row R1 maximum -0
\ ORVANTIS value coefficient X R1 -0
\ ORVANTIS stand-in row ~none
Minimize
 OBJ: + 1 Y + 2 A_B
Subject To
 R1: + 1 A_B >= -5
 R1~max: + 1 A_B <= -0
Bounds
 0 <= X <= 1
 0 <= A_B <= 1
 Y = -0
End
