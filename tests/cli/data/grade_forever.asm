# Never halts.
top:	JP	top
