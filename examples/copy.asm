# Copies a block of memory, byte by byte, with the index register X.
#
# X serves both ends in turn: the two pointers live in memory (`from` and
# `to`) and X is loaded from one, used, stepped on and stored back.
# AC counts the bytes still to copy.

	org	0
start:	LD	AC, 16			# bytes to copy
loop:	LD	X, (from)
	LD	B, (X)			# the byte
	INC	X
	ST	X, (from)
	LD	X, (to)
	ST	B, (X)
	INC	X
	ST	X, (to)
	DEC	AC
	JNZ	loop
	HALT

from:	dw	source
to:	dw	target

	org	$100
source:	db	'K'
	db	'V'
	db	'T'
	db	'-'
	db	'3'
	db	' '
	db	'c'
	db	'o'
	db	'p'
	db	'i'
	db	'e'
	db	's'
	db	' '
	db	'o'
	db	'k'
	db	'!'

	org	$180
target:	db	0			# 16 bytes are written from here on
