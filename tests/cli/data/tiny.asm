# 5 + 251 carries out, so the jump is taken.
	LD	AC, 5
	ADD	AC, 251
	JC	over
	NOP
over:	HALT
