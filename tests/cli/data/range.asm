# Reads one byte past the end of memory.
	LD	X, $200
	LD	AC, (X)
	LD	AC, 7
	HALT
