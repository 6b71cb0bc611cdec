# 200 + 100 wraps to 44 with the carry set.
	LD	AC, 200
	LD	B, 100
	ADD	AC, B
	ST	AC, ($41)
	HALT
