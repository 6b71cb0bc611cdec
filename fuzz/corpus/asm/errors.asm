org later
db 0x10, 12$, 1AC
later: db 'Á'
x: :bad
