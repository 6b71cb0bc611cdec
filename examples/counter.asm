# Counts 00 to 59 in decimal on the LED panel, then halts.
#
# The seven-segment digits take segment patterns: in pattern mode (the
# panel's default) the left digit shows the byte at $1C0 and the right digit
# the byte at $1C1. The count itself, one BCD byte, also goes to $1C2: choose
# 1C2 as the bit-pattern address to watch it in binary on the LED row.
#
# Raise the word at `delay` to slow the count down.

	org	0
start:	LD	AC, 0
	ST	AC, (count)

show:	LD	AC, (count)
	ST	AC, ($1C2)		# the LED row
	SHR	AC			# tens: the high four bits
	SHR	AC
	SHR	AC
	SHR	AC
	LD	WA, digits		# X := digits + tens
	ADD	WA, AC
	LD	X, WA
	LD	AC, (X)
	ST	AC, ($1C0)		# left digit
	LD	AC, (count)
	AND	AC, $0F			# units: the low four bits
	LD	WA, digits
	ADD	WA, AC
	LD	X, WA
	LD	AC, (X)
	ST	AC, ($1C1)		# right digit

	LD	WA, (delay)
wait:	SUB	WA, 1
	JNZ	wait

	LD	AC, (count)
	CP	AC, $59
	JZ	done
	INC	AC			# next count in BCD:
	LD	B, AC
	AND	AC, $0F
	CP	AC, 10			# units past 9?
	LD	AC, B			# (a load keeps the flags of CP)
	JNZ	keep
	ADD	AC, 6			# $x9 + 1 = $xA, + 6 = next ten
keep:	ST	AC, (count)
	JP	show

done:	HALT

# Segment patterns of 0 to 9 (bit 0 = segment a ... bit 6 = segment g).
digits:	db	$3F
	db	$06
	db	$5B
	db	$4F
	db	$66
	db	$6D
	db	$7D
	db	$07
	db	$7F
	db	$6F

count:	db	0
delay:	dw	2000
