# Sum 5 + 4 + ... + 1 and store it.
	org $10
start:	LD AC, 5	# counter
	LD B, AC
	LD AC, 0
loop:	ADD AC, B
	DJNZ B, loop
	ST AC, ($100)
	JP done

	org $100
result:	db 0
	dw $1234
	dw -2
	db -1
	db 'x'

	org $20
done:	HALT
