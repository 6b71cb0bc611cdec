# 7 から 10 まで数えて止まる
	org 0
start:	LD AC, 7
loop:	INC AC
	INC AC
	INC AC
	HALT
