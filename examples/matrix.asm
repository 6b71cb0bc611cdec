# Scans a picture onto the dot-matrix panel, column after column.
#
# The panel shows the byte at $1FE (the data address, bit 0 = top row) in
# the column chosen by the low four bits of the byte at $1FF. While the
# program runs, every column lit within 10 ms stays visible, so the whole
# picture appears. Each column is blanked before the column number changes,
# otherwise the old pattern would flash in the new column.

	org	$000
start:	LD	WA, (frames)
frame:	LD	X, picture
	LD	AC, 0			# column number
column:	LD	B, 0
	ST	B, ($1FE)		# blank
	ST	AC, ($1FF)		# select the column
	LD	B, (X)
	ST	B, ($1FE)		# light it
	INC	X
	INC	AC
	CP	AC, 16
	JNZ	column
	SUB	WA, 1
	JNZ	frame
	HALT

frames:	dw	2000			# pictures drawn before the halt; up to 65535 keeps it longer

# "KVT3" over an underline; one byte per column, left to right.
#   ................
#   #.#.#.#.###.###.
#   #.#.#.#..#....#.
#   ##..#.#..#...##.
#   #.#.#.#..#....#.
#   #.#..#...#..###.
#   ................
#   ################
picture:
	db	$BE
	db	$88
	db	$B6
	db	$80
	db	$9E
	db	$A0
	db	$9E
	db	$80
	db	$82
	db	$BE
	db	$82
	db	$80
	db	$A2
	db	$AA
	db	$BE
	db	$80
