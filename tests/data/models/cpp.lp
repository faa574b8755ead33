\* Problem: cpp *\

Minimize
 obj: + z

Subject To
 phi(B,A): + x(B) - x(A) >= 3
 phi(C,B): - x(B) + x(C) >= 4
 phi(D,B): - x(B) + x(D) >= 4
 phi(E,D): - x(D) + x(E) >= 10
 phi(F,D): - x(D) + x(F) >= 10
 phi(G,D): - x(D) + x(G) >= 10
 phi(H,C): - x(C) + x(H) >= 3
 phi(H,E): - x(E) + x(H) >= 8
 phi(H,F): - x(F) + x(H) >= 4
 phi(H,G): - x(G) + x(H) >= 6
 phi(I,H): - x(H) + x(I) >= 8
 phi(J,H): - x(H) + x(J) >= 8
 phi(K,I): - x(I) + x(K) >= 5
 phi(L,J): - x(J) + x(L) >= 5
 phi(M,K): - x(K) + x(M) >= 4
 phi(M,L): - x(L) + x(M) >= 2
 fin(A): - x(A) + z >= 3
 fin(B): - x(B) + z >= 4
 fin(C): - x(C) + z >= 3
 fin(D): - x(D) + z >= 10
 fin(E): - x(E) + z >= 8
 fin(F): - x(F) + z >= 4
 fin(G): - x(G) + z >= 6
 fin(H): - x(H) + z >= 8
 fin(I): - x(I) + z >= 5
 fin(J): - x(J) + z >= 5
 fin(K): - x(K) + z >= 4
 fin(L): - x(L) + z >= 2
 fin(M): - x(M) + z >= 4

Bounds
 z free

End
