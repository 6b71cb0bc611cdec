start: LD AC,($1F)   # load
	JMP start+1

data:  db 'A'
       dw $1234
