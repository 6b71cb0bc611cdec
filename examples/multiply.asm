# Multiplies two 8-bit numbers into a 16-bit product by shift and add.
#
# The multiplier is taken from its top bit down: for each of its eight bits
# the product so far is doubled, and the multiplicand is added when the bit
# (shifted out into the carry) is 1.
#
#   product = multiplicand * multiplier = 200 * 123 = 24600 ($6018)

	org	0
start:	LD	WA, 0			# product
	LD	X, (multiplicand)	# 16 bits wide, so ADD WA, X adds it whole
next:	SHL	WA
	LD	AC, (multiplier)
	SHL	AC			# C := the multiplier's top bit
	ST	AC, (multiplier)
	JNC	skip
	ADD	WA, X
skip:	LD	AC, (count)
	DEC	AC
	ST	AC, (count)
	JNZ	next
	ST	WA, (product)
	HALT

	org	$40
multiplicand:	dw	200
multiplier:	db	123
count:		db	8		# bits left
product:	dw	0
