# A program that never halts: its runs end at their clock limit.
	LD	AC, 0
loop:	INC	AC
	JP	loop
