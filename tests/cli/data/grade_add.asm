# 5 + 3 into AC and memory 40.
	LD	AC, 5
	LD	B, 3
	ADD	AC, B
	ST	AC, ($40)
	HALT
