one(x)=x+1
two(x)=x+2
three(x)=3
four(x)=x+4
