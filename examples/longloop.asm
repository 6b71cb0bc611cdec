# A long loop for measuring the simulator's speed: about 30 million control
# steps, then a halt.
#
# The inner loop counts WA down from 65535 and stores it on every round; the
# outer loop runs it `rounds` times. One inner round takes 23 clocks:
# ST WA (9), SUB WA (7) and JNZ (7).

	org	0
start:	LD	AC, (rounds)
outer:	LD	WA, $FFFF
inner:	ST	WA, (last)
	SUB	WA, 1
	JNZ	inner
	DEC	AC
	JNZ	outer
	HALT

	org	$100
rounds:	db	20
last:	dw	0			# 1 after the run: the last value stored
