# Reads past the end of memory for ever: with skip, one message per round.
	LD	X, $200
top:	LD	AC, (X)
	JP	top
