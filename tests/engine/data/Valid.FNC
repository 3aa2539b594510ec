f(x)=x^2
; a comment line

g( a , ab ) = a + ab ; sum of a and ab
sub(x,y)=x-y
h(ab)=ab*2
