library IEEE;
use IEEE.std_logic_1164.all;
use IEEE.std_logic_arith.all;
use IEEE.std_logic_unsigned.all;
use work.P.all;

entity INST_DECODE is
port(
	MDR			: in NORMAL_REGISTER_TYPE;
	IR			: in NORMAL_REGISTER_TYPE;
	PC_SRC		: out SOURCE_TYPE_ARRAY;
	PC_LOAD		: out BIT_TYPE_ARRAY;
	PC_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	PC_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	CS_TARGET 	: out INTEGER_TYPE_ARRAY;
	CS_LOAD		: out BIT_TYPE_ARRAY;
	CS_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	CS_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	CS_NEXT 	: out BIT_TYPE_ARRAY;
	CS_NEXT2 	: out std_logic;
	MAR_SRC		: out SOURCE_TYPE_ARRAY;
	MAR_LOAD	: out BIT_TYPE_ARRAY;
	MAR_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	MAR_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	MDR_SRC		: out SOURCE_TYPE_ARRAY;
	MDR_LOAD	: out BIT_TYPE_ARRAY;
	MDR_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	MDR_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	MDRH_SRC	: out SOURCE_TYPE_ARRAY;
	MDRH_LOAD	: out BIT_TYPE_ARRAY;
	MDRH_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	MDRH_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	MEM_WRITE	: out BIT_TYPE_ARRAY;
	MEM_WRITE_COND	: out CONDITION_TYPE_ARRAY;
	MEM_WRITE_COND_V	: out CONDITION_TYPE_ARRAY;
	IS_WIDE		: out BIT_TYPE_ARRAY;
	ALUfunc		: out ALU_FUNC_TYPE_ARRAY;
	ALU_COND	: out CONDITION_TYPE_ARRAY;
	ALU_COND_V	: out CONDITION_TYPE_ARRAY;
	ALUs2_SRC	: out SOURCE_TYPE_ARRAY;
	B_SRC		: out SOURCE_TYPE_ARRAY;
	B_LOAD		: out BIT_TYPE_ARRAY;
	B_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	B_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	X_SRC		: out SOURCE_TYPE_ARRAY;
	X_LOAD		: out BIT_TYPE_ARRAY;
	X_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	X_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	AC_LOAD		: out BIT_TYPE_ARRAY;
	AC_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	AC_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	WA_SRC		: out SOURCE_TYPE_ARRAY;
	WA_LOAD		: out BIT_TYPE_ARRAY;
	WA_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	WA_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	C_FLAG_LOAD	: out BIT_TYPE_ARRAY;
	C_FLAG_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	C_FLAG_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	C_FLAG		: out BIT_TYPE_ARRAY;
	H_FLAG_LOAD	: out BIT_TYPE_ARRAY;
	H_FLAG_LOAD_COND	: out CONDITION_TYPE_ARRAY;
	H_FLAG_LOAD_COND_V	: out CONDITION_TYPE_ARRAY;
	H_FLAG		: out BIT_TYPE_ARRAY
	);
end INST_DECODE;


architecture RTL of INST_DECODE is
begin
	process( IR, MDR )
		variable vPC_SRC		: SOURCE_TYPE_ARRAY;
		variable vPC_LOAD		: BIT_TYPE_ARRAY;
		variable vPC_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vPC_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vCS_TARGET 	: INTEGER_TYPE_ARRAY;
		variable vCS_LOAD		: BIT_TYPE_ARRAY;
		variable vCS_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vCS_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vCS_NEXT	 	: BIT_TYPE_ARRAY;
		variable vMAR_SRC		: SOURCE_TYPE_ARRAY;
		variable vMAR_LOAD		: BIT_TYPE_ARRAY;
		variable vMAR_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vMAR_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vMDR_SRC		: SOURCE_TYPE_ARRAY;
		variable vMDR_LOAD		: BIT_TYPE_ARRAY;
		variable vMDR_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vMDR_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vMDRH_SRC		: SOURCE_TYPE_ARRAY;
		variable vMDRH_LOAD		: BIT_TYPE_ARRAY;
		variable vMDRH_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vMDRH_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vMEM_WRITE		: BIT_TYPE_ARRAY;
		variable vMEM_WRITE_COND	: CONDITION_TYPE_ARRAY;
		variable vMEM_WRITE_COND_V	: CONDITION_TYPE_ARRAY;
		variable vIS_WIDE		: BIT_TYPE_ARRAY;
		variable vALUfunc		: ALU_FUNC_TYPE_ARRAY;
		variable vALU_COND		: CONDITION_TYPE_ARRAY;
		variable vALU_COND_V	: CONDITION_TYPE_ARRAY;
		variable vALUs2_SRC		: SOURCE_TYPE_ARRAY;
		variable vB_SRC			: SOURCE_TYPE_ARRAY;
		variable vB_LOAD		: BIT_TYPE_ARRAY;
		variable vB_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vB_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vX_SRC			: SOURCE_TYPE_ARRAY;
		variable vX_LOAD		: BIT_TYPE_ARRAY;
		variable vX_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vX_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vAC_LOAD		: BIT_TYPE_ARRAY;
		variable vAC_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vAC_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vWA_SRC			: SOURCE_TYPE_ARRAY;
		variable vWA_LOAD		: BIT_TYPE_ARRAY;
		variable vWA_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vWA_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vC_FLAG_LOAD		: BIT_TYPE_ARRAY;
		variable vC_FLAG_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vC_FLAG_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vC_FLAG			: BIT_TYPE_ARRAY;
		variable vH_FLAG_LOAD		: BIT_TYPE_ARRAY;
		variable vH_FLAG_LOAD_COND	: CONDITION_TYPE_ARRAY;
		variable vH_FLAG_LOAD_COND_V	: CONDITION_TYPE_ARRAY;
		variable vH_FLAG			: BIT_TYPE_ARRAY;
	begin
		for k in 3 to MAXSTAGE loop
			vPC_SRC(k) := reg_MDRW;
			vPC_LOAD(k) := '0';
			vPC_LOAD_COND(k) := "000";	-- S:Z:C
			vPC_LOAD_COND_V(k) := "000";	-- S:Z:C
			vCS_TARGET(k) := 0;
			vCS_LOAD(k) := '0';
			vCS_LOAD_COND(k) := "000";	-- S:Z:C
			vCS_LOAD_COND_V(k) := "000";	-- S:Z:C
			vCS_NEXT(k) := '0';
			--
			vMAR_SRC(k) := reg_PC;
			vMAR_LOAD(k) := '0';
			vMAR_LOAD_COND(k) := "000";	-- S:Z:C
			vMAR_LOAD_COND_V(k) := "000";	-- S:Z:C
			vMDR_SRC(k) := reg_MEM;
			vMDR_LOAD(k) := '0';
			vMDR_LOAD_COND(k) := "000";	-- S:Z:C
			vMDR_LOAD_COND_V(k) := "000";	-- S:Z:C
			vMDRH_SRC(k) := reg_MDR;
			vMDRH_LOAD(k) := '0';
			vMDRH_LOAD_COND(k) := "000";	-- S:Z:C
			vMDRH_LOAD_COND_V(k) := "000";	-- S:Z:C
			--
			vMEM_WRITE(k) := '0';
			vMEM_WRITE_COND(k) := "000";	-- S:Z:C
			vMEM_WRITE_COND_V(k) := "000";	-- S:Z:C
			--
			vB_SRC(k) := reg_AC;
			vB_LOAD(k) := '0';
			vB_LOAD_COND(k) := "000";	-- S:Z:C
			vB_LOAD_COND_V(k) := "000";	-- S:Z:C
			vX_SRC(k) := reg_X;
			vX_LOAD(k) := '0';
			vX_LOAD_COND(k) := "000";	-- S:Z:C
			vX_LOAD_COND_V(k) := "000";	-- S:Z:C
			vAC_LOAD(k) := '0';
			vAC_LOAD_COND(k) := "000";	-- S:Z:C
			vAC_LOAD_COND_V(k) := "000";	-- S:Z:C
			vWA_SRC(k) := reg_ALU;
			vWA_LOAD(k) := '0';
			vWA_LOAD_COND(k) := "000";	-- S:Z:C
			vWA_LOAD_COND_V(k) := "000";	-- S:Z:C
			--
			vIS_WIDE(k) := '1';
			vALUfunc(k) := alu_nop;
			vALU_COND(k) := "000";	-- S:Z:C
			vALU_COND_V(k) := "000";	-- S:Z:C
			vALUs2_SRC(k) := reg_WA;
			--
			vC_FLAG_LOAD(k) := '0';
			vC_FLAG_LOAD_COND(k) := "000";	-- S:Z:C
			vC_FLAG_LOAD_COND_V(k) := "000";	-- S:Z:C
			vC_FLAG(k) := '1';
			vH_FLAG_LOAD(k) := '0';
			vH_FLAG_LOAD_COND(k) := "000";	-- S:Z:C
			vH_FLAG_LOAD_COND_V(k) := "000";	-- S:Z:C
			vH_FLAG(k) := '0';
		end loop;
		case MDR is
		when "10100101" =>	-- JNC label
			-- 3
			vPC_SRC(3) := reg_INC;
			vPC_LOAD(3) := '1';
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "10100011" =>	-- JNZ label
			-- 3
			vPC_SRC(3) := reg_INC;
			vPC_LOAD(3) := '1';
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "10011011" =>	-- SHL WA
			-- 3
			vALUfunc(3) := alu_sll;
			vALUs2_SRC(3) := reg_WA;
			vIS_WIDE(3) := '1';
			vWA_LOAD(3) := '1';
		when "10011000" =>	-- ADD WA X
			-- 3
			vALUfunc(3) := alu_add;
			vALUs2_SRC(3) := reg_X;
			vIS_WIDE(3) := '1';
			vWA_LOAD(3) := '1';
		when "10001001" =>	-- DEC AC
			-- 3
			vALUfunc(3) := alu_dec;
			vALUs2_SRC(3) := reg_AC;
			vIS_WIDE(3) := '0';
			vAC_LOAD(3) := '1';
		when "10000000" =>	-- SHL AC
			-- 3
			vALUfunc(3) := alu_sll;
			vALUs2_SRC(3) := reg_AC;
			vIS_WIDE(3) := '0';
			vAC_LOAD(3) := '1';
		when "01010100" =>	-- ST WA (arg)
			-- 3
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "01010000" =>	-- ST AC (arg)
			-- 3
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "01000001" =>	-- LD X (arg)
			-- 3
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "00110000" =>	-- LD WA arg
			-- 3
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "00010001" =>	-- LD AC (arg)
			-- 3
			vMAR_SRC(3) := reg_PC;
			vMAR_LOAD(3) := '1';
		when "00000001" =>	-- HALT
			-- 3
			vH_FLAG_LOAD(3) := '1';
			vH_FLAG(3) := '1';
		when others => null;
		end case;
		case IR is
		when "10100101" =>	-- JNC label
			-- 4
			vMAR_LOAD_COND(4) := "001";	 -- S:Z:C
			vMAR_LOAD_COND_V(4) := "000";	 -- S:Z:C
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vMDR_LOAD_COND(4) := "001";	 -- S:Z:C
			vMDR_LOAD_COND_V(4) := "000";	 -- S:Z:C
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			vCS_LOAD_COND(4) := "001";	 -- S:Z:C
			vCS_LOAD_COND_V(4) := "001";	 -- S:Z:C
			vCS_LOAD(4) := '1';
			vCS_TARGET(4) := 0;
			vPC_LOAD_COND(4) := "001";	 -- S:Z:C
			vPC_LOAD_COND_V(4) := "001";	 -- S:Z:C
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			-- 5
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vPC_SRC(6) := reg_MDRW;
			vPC_LOAD(6) := '1';
			vCS_NEXT(6) := '1';
		when "10100011" =>	-- JNZ label
			-- 4
			vMAR_LOAD_COND(4) := "010";	 -- S:Z:C
			vMAR_LOAD_COND_V(4) := "000";	 -- S:Z:C
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vMDR_LOAD_COND(4) := "010";	 -- S:Z:C
			vMDR_LOAD_COND_V(4) := "000";	 -- S:Z:C
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			vCS_LOAD_COND(4) := "010";	 -- S:Z:C
			vCS_LOAD_COND_V(4) := "010";	 -- S:Z:C
			vCS_LOAD(4) := '1';
			vCS_TARGET(4) := 0;
			vPC_LOAD_COND(4) := "010";	 -- S:Z:C
			vPC_LOAD_COND_V(4) := "010";	 -- S:Z:C
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			-- 5
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vPC_SRC(6) := reg_MDRW;
			vPC_LOAD(6) := '1';
			vCS_NEXT(6) := '1';
		when "10011011" =>	-- SHL WA
			vCS_NEXT(3) := '1';
		when "10011000" =>	-- ADD WA X
			vCS_NEXT(3) := '1';
		when "10001001" =>	-- DEC AC
			vCS_NEXT(3) := '1';
		when "10000000" =>	-- SHL AC
			vCS_NEXT(3) := '1';
		when "01010100" =>	-- ST WA (arg)
			-- 4
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			-- 5
			vPC_SRC(5) := reg_INC;
			vPC_LOAD(5) := '1';
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vMDR_SRC(6) := reg_WAH;
			vMDR_LOAD(6) := '1';
			vMAR_SRC(6) := reg_MDRW;
			vMAR_LOAD(6) := '1';
			-- 7
			vMDR_SRC(7) := reg_WA;
			vMDR_LOAD(7) := '1';
			vMAR_SRC(7) := reg_INC;
			vMAR_LOAD(7) := '1';
			vMEM_WRITE(7) := '1';
			-- 8
			vMEM_WRITE(8) := '1';
			vCS_NEXT(8) := '1';
		when "01010000" =>	-- ST AC (arg)
			-- 4
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			-- 5
			vPC_SRC(5) := reg_INC;
			vPC_LOAD(5) := '1';
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vMDR_SRC(6) := reg_AC;
			vMDR_LOAD(6) := '1';
			vMAR_SRC(6) := reg_MDRW;
			vMAR_LOAD(6) := '1';
			-- 7
			vMEM_WRITE(7) := '1';
			vCS_NEXT(7) := '1';
		when "01000001" =>	-- LD X (arg)
			-- 4
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			-- 5
			vPC_SRC(5) := reg_INC;
			vPC_LOAD(5) := '1';
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vMAR_SRC(6) := reg_MDRW;
			vMAR_LOAD(6) := '1';
			-- 7
			vMAR_SRC(7) := reg_INC;
			vMAR_LOAD(7) := '1';
			vMDR_SRC(7) := reg_MEM;
			vMDR_LOAD(7) := '1';
			-- 8
			vMDR_SRC(8) := reg_MEM;
			vMDR_LOAD(8) := '1';
			vMDRH_SRC(8) := reg_MDR;
			vMDRH_LOAD(8) := '1';
			-- 9
			vX_SRC(9) := reg_MDRW;
			vX_LOAD(9) := '1';
			vCS_NEXT(9) := '1';
		when "00110000" =>	-- LD WA arg
			-- 4
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			-- 5
			vPC_SRC(5) := reg_INC;
			vPC_LOAD(5) := '1';
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vALUfunc(6) := alu_pass_s2;
			vALUs2_SRC(6) := reg_MDRW;
			vIS_WIDE(6) := '1';
			vWA_LOAD(6) := '1';
			vCS_NEXT(6) := '1';
		when "00010001" =>	-- LD AC (arg)
			-- 4
			vMAR_SRC(4) := reg_INC;
			vMAR_LOAD(4) := '1';
			vPC_SRC(4) := reg_INC;
			vPC_LOAD(4) := '1';
			vMDR_SRC(4) := reg_MEM;
			vMDR_LOAD(4) := '1';
			-- 5
			vPC_SRC(5) := reg_INC;
			vPC_LOAD(5) := '1';
			vMDR_SRC(5) := reg_MEM;
			vMDR_LOAD(5) := '1';
			vMDRH_SRC(5) := reg_MDR;
			vMDRH_LOAD(5) := '1';
			-- 6
			vMAR_SRC(6) := reg_MDRW;
			vMAR_LOAD(6) := '1';
			-- 7
			vMDR_SRC(7) := reg_MEM;
			vMDR_LOAD(7) := '1';
			-- 8
			vALUfunc(8) := alu_pass_s2;
			vALUs2_SRC(8) := reg_MDR;
			vIS_WIDE(8) := '0';
			vAC_LOAD(8) := '1';
			vCS_NEXT(8) := '1';
		when "00000001" =>	-- HALT
			vCS_NEXT(3) := '1';
		when others => null;
		end case;
		for k in 3 to MAXSTAGE loop
			PC_SRC(k) <=      vPC_SRC(k);
			PC_LOAD(k) <=     vPC_LOAD(k);
			CS_LOAD(k) <=     vCS_LOAD(k);
			CS_TARGET(k) <=   vCS_TARGET(k);
			CS_NEXT(k) <=     vCS_NEXT(k);
			MAR_SRC(k) <=     vMAR_SRC(k);
			MAR_LOAD(k) <=    vMAR_LOAD(k);
			MDR_SRC(k) <=     vMDR_SRC(k);
			MDR_LOAD(k) <=    vMDR_LOAD(k);
			MDRH_SRC(k) <=    vMDRH_SRC(k);
			MDRH_LOAD(k) <=   vMDRH_LOAD(k);
			MEM_WRITE(k) <=   vMEM_WRITE(k);
			IS_WIDE(k) <=     vIS_WIDE(k);
			ALUfunc(k) <=     vALUfunc(k);
			ALUs2_SRC(k) <=   vALUs2_SRC(k);
			B_SRC(k) <=       vB_SRC(k);
			B_LOAD(k) <=      vB_LOAD(k);
			X_SRC(k) <=       vX_SRC(k);
			X_LOAD(k) <=      vX_LOAD(k);
			AC_LOAD(k) <=     vAC_LOAD(k);
			WA_SRC(k) <=      vWA_SRC(k);
			WA_LOAD(k) <=     vWA_LOAD(k);
			C_FLAG_LOAD(k) <= vC_FLAG_LOAD(k);
			C_FLAG(k) <=      vC_FLAG(k);
			H_FLAG_LOAD(k) <= vH_FLAG_LOAD(k);
			H_FLAG(k) <=      vH_FLAG(k);

			PC_LOAD_COND(k) <=       vPC_LOAD_COND(k);
			PC_LOAD_COND_V(k) <=     vPC_LOAD_COND_V(k);
			CS_LOAD_COND(k) <=       vCS_LOAD_COND(k);
			CS_LOAD_COND_V(k) <=     vCS_LOAD_COND_V(k);
			MAR_LOAD_COND(k) <=      vMAR_LOAD_COND(k);
			MAR_LOAD_COND_V(k) <=    vMAR_LOAD_COND_V(k);
			MDR_LOAD_COND(k) <=      vMDR_LOAD_COND(k);
			MDR_LOAD_COND_V(k) <=    vMDR_LOAD_COND_V(k);
			MDRH_LOAD_COND(k) <=     vMDRH_LOAD_COND(k);
			MDRH_LOAD_COND_V(k) <=   vMDRH_LOAD_COND_V(k);
			MEM_WRITE_COND(k) <=     vMEM_WRITE_COND(k);
			MEM_WRITE_COND_V(k) <=   vMEM_WRITE_COND_V(k);
			ALU_COND(k) <=           vALU_COND(k);
			ALU_COND_V(k) <=         vALU_COND_V(k);
			B_LOAD_COND(k) <=        vB_LOAD_COND(k);
			B_LOAD_COND_V(k) <=      vB_LOAD_COND_V(k);
			X_LOAD_COND(k) <=        vX_LOAD_COND(k);
			X_LOAD_COND_V(k) <=      vX_LOAD_COND_V(k);
			AC_LOAD_COND(k) <=       vAC_LOAD_COND(k);
			AC_LOAD_COND_V(k) <=     vAC_LOAD_COND_V(k);
			WA_LOAD_COND(k) <=       vWA_LOAD_COND(k);
			WA_LOAD_COND_V(k) <=     vWA_LOAD_COND_V(k);
			C_FLAG_LOAD_COND(k) <=   vC_FLAG_LOAD_COND(k);
			C_FLAG_LOAD_COND_V(k) <= vC_FLAG_LOAD_COND_V(k);
			H_FLAG_LOAD_COND(k) <=   vH_FLAG_LOAD_COND(k);
			H_FLAG_LOAD_COND_V(k) <= vH_FLAG_LOAD_COND_V(k);
		end loop;
	end process;
	CS_NEXT2 <= '0';
end RTL;
