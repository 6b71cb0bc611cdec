ƒ‰ƒxƒ‹:	NOP 5--3 # & comment
ƒ‰ƒxƒ‹: HALT
