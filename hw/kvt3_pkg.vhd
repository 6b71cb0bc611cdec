-- Package P: the types, constants and names that the generated INST_DECODE
-- (inst_decode.vhd) uses. Analyse it into library work before the decoder.
--
-- Every control output is an array indexed by execution stage, 3 to MAXSTAGE.
-- Raise MAXSTAGE if an instruction of your set has more stages.

library IEEE;
use IEEE.std_logic_1164.all;

package P is
	constant MAXSTAGE : integer := 15;

	-- IR and MDR.
	subtype NORMAL_REGISTER_TYPE is std_logic_vector(7 downto 0);

	-- A condition on the flags, bits S:Z:C; "000" is no condition.
	subtype CONDITION_TYPE is std_logic_vector(2 downto 0);

	-- Sources a register (or the ALU's second input) can be loaded from.
	type SOURCE_TYPE is (
		-- registers
		reg_IR, reg_PC, reg_MAR, reg_MDR, reg_MDRH, reg_MDRW,
		reg_AC, reg_B, reg_WA, reg_X,
		-- memory, ALU result, incrementer and decrementer of the destination
		reg_MEM, reg_ALU, reg_INC, reg_DEC,
		-- an 8-bit register into the high byte of a 16-bit one
		reg_IRtoH, reg_MDRtoH, reg_MDRHtoH, reg_ACtoH, reg_BtoH,
		-- the high byte of a 16-bit register into an 8-bit one
		reg_PCH, reg_MARH, reg_WAH, reg_XH
	);

	-- ALU functions; alu_nop when the ALU is idle in a stage.
	type ALU_FUNC_TYPE is (
		alu_nop,
		alu_add, alu_adc, alu_sub, alu_sbc,
		alu_and, alu_or, alu_xor,
		alu_srl, alu_srr, alu_sll, alu_slr, alu_sra,
		alu_inc, alu_dec, alu_cmp, alu_neg,
		-- transfers into an accumulator: pass the second input, into or out of the high byte
		alu_pass_s2, alu_pass_s2h, alu_passh_s2
	);

	type SOURCE_TYPE_ARRAY is array (3 to MAXSTAGE) of SOURCE_TYPE;
	type BIT_TYPE_ARRAY is array (3 to MAXSTAGE) of std_logic;
	type CONDITION_TYPE_ARRAY is array (3 to MAXSTAGE) of CONDITION_TYPE;
	type INTEGER_TYPE_ARRAY is array (3 to MAXSTAGE) of integer range 0 to MAXSTAGE;
	type ALU_FUNC_TYPE_ARRAY is array (3 to MAXSTAGE) of ALU_FUNC_TYPE;
end P;
