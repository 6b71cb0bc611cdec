ORG 10
Db 5,"x"
DW 7
org 0
HALT
org 0
HALT
