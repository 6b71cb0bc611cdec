# A jump to a label that is not defined.
	LD	AC, 1
	JP	nowhere
	HALT
