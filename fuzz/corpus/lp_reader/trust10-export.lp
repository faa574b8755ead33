\ ORVANTIS problem "TRUST 10"
\ Minimise row COST; its own minimum -1e+06 and maximum 1e+06 constrain nothing.
\ A row with a range is two constraints: NAME for its minimum, NAME~max for its maximum.
Minimize
 COST: + 3 X1 - 6 X2 + 2 X3 + 2.5 X4 - 4 X5 - 3 X6
Subject To
 R1: - 12 X2 + 2.5 X3 + 2 X4 + 0.25 X6 >= -22
 R1~max: - 12 X2 + 2.5 X3 + 2 X4 + 0.25 X6 <= 1e+05
 R2: + 0.2 X1 + 4 X2 + 0.1 X4 - 6 X6 = -49.67
 R3: + 1.5 X1 - 2.5 X2 + 1 X5 + 0.1 X6 >= -0.7
 R3~max: + 1.5 X1 - 2.5 X2 + 1 X5 + 0.1 X6 <= 1.3
 R4: + 0.25 X1 + 6 X2 + 4 X3 + 10 X4 - 1 X5 + 4 X6 >= 699.3
 R4~max: + 0.25 X1 + 6 X2 + 4 X3 + 10 X4 - 1 X5 + 4 X6 <= 1e+05
 R5: + 0.2 X1 - 0.75 X2 + 8 X3 + 8 X6 >= 138
 R5~max: + 0.2 X1 - 0.75 X2 + 8 X3 + 8 X6 <= 1e+05
Bounds
 0 <= X1 <= 50
 0 <= X2 <= 20
 0 <= X3 <= 20
 0 <= X4 <= 100
 0 <= X5 <= 20
 0 <= X6 <= 50
End
