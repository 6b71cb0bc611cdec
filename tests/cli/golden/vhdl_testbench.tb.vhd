-- Self-checking testbench for INST_DECODE: applies the opcode of every decoded
-- instruction and compares each control output of stages 3 up to the
-- instruction's last with what the simulator does in that stage.
-- Analyse package P, the decoder and this file, then run TB_INST_DECODE.
library IEEE;
use IEEE.std_logic_1164.all;
use work.P.all;

entity TB_INST_DECODE is
end TB_INST_DECODE;

architecture SIM of TB_INST_DECODE is
	signal MDR : NORMAL_REGISTER_TYPE := (others => '0');
	signal IR : NORMAL_REGISTER_TYPE := (others => '0');
	signal CS_NEXT2 : std_logic;
	signal PC_SRC : SOURCE_TYPE_ARRAY;
	signal PC_LOAD : BIT_TYPE_ARRAY;
	signal PC_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal PC_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal CS_TARGET : INTEGER_TYPE_ARRAY;
	signal CS_LOAD : BIT_TYPE_ARRAY;
	signal CS_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal CS_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal CS_NEXT : BIT_TYPE_ARRAY;
	signal MAR_SRC : SOURCE_TYPE_ARRAY;
	signal MAR_LOAD : BIT_TYPE_ARRAY;
	signal MAR_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal MAR_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal MDR_SRC : SOURCE_TYPE_ARRAY;
	signal MDR_LOAD : BIT_TYPE_ARRAY;
	signal MDR_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal MDR_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal MDRH_SRC : SOURCE_TYPE_ARRAY;
	signal MDRH_LOAD : BIT_TYPE_ARRAY;
	signal MDRH_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal MDRH_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal MEM_WRITE : BIT_TYPE_ARRAY;
	signal MEM_WRITE_COND : CONDITION_TYPE_ARRAY;
	signal MEM_WRITE_COND_V : CONDITION_TYPE_ARRAY;
	signal IS_WIDE : BIT_TYPE_ARRAY;
	signal ALUfunc : ALU_FUNC_TYPE_ARRAY;
	signal ALU_COND : CONDITION_TYPE_ARRAY;
	signal ALU_COND_V : CONDITION_TYPE_ARRAY;
	signal ALUs2_SRC : SOURCE_TYPE_ARRAY;
	signal B_SRC : SOURCE_TYPE_ARRAY;
	signal B_LOAD : BIT_TYPE_ARRAY;
	signal B_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal B_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal X_SRC : SOURCE_TYPE_ARRAY;
	signal X_LOAD : BIT_TYPE_ARRAY;
	signal X_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal X_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal AC_LOAD : BIT_TYPE_ARRAY;
	signal AC_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal AC_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal WA_SRC : SOURCE_TYPE_ARRAY;
	signal WA_LOAD : BIT_TYPE_ARRAY;
	signal WA_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal WA_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal C_FLAG_LOAD : BIT_TYPE_ARRAY;
	signal C_FLAG_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal C_FLAG_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal C_FLAG : BIT_TYPE_ARRAY;
	signal H_FLAG_LOAD : BIT_TYPE_ARRAY;
	signal H_FLAG_LOAD_COND : CONDITION_TYPE_ARRAY;
	signal H_FLAG_LOAD_COND_V : CONDITION_TYPE_ARRAY;
	signal H_FLAG : BIT_TYPE_ARRAY;

	-- The outputs of one stage.
	type STAGE_SIGNALS is record
		PC_SRC : SOURCE_TYPE;
		PC_LOAD : std_logic;
		PC_LOAD_COND : CONDITION_TYPE;
		PC_LOAD_COND_V : CONDITION_TYPE;
		CS_TARGET : integer;
		CS_LOAD : std_logic;
		CS_LOAD_COND : CONDITION_TYPE;
		CS_LOAD_COND_V : CONDITION_TYPE;
		CS_NEXT : std_logic;
		MAR_SRC : SOURCE_TYPE;
		MAR_LOAD : std_logic;
		MAR_LOAD_COND : CONDITION_TYPE;
		MAR_LOAD_COND_V : CONDITION_TYPE;
		MDR_SRC : SOURCE_TYPE;
		MDR_LOAD : std_logic;
		MDR_LOAD_COND : CONDITION_TYPE;
		MDR_LOAD_COND_V : CONDITION_TYPE;
		MDRH_SRC : SOURCE_TYPE;
		MDRH_LOAD : std_logic;
		MDRH_LOAD_COND : CONDITION_TYPE;
		MDRH_LOAD_COND_V : CONDITION_TYPE;
		MEM_WRITE : std_logic;
		MEM_WRITE_COND : CONDITION_TYPE;
		MEM_WRITE_COND_V : CONDITION_TYPE;
		IS_WIDE : std_logic;
		ALUfunc : ALU_FUNC_TYPE;
		ALU_COND : CONDITION_TYPE;
		ALU_COND_V : CONDITION_TYPE;
		ALUs2_SRC : SOURCE_TYPE;
		B_SRC : SOURCE_TYPE;
		B_LOAD : std_logic;
		B_LOAD_COND : CONDITION_TYPE;
		B_LOAD_COND_V : CONDITION_TYPE;
		X_SRC : SOURCE_TYPE;
		X_LOAD : std_logic;
		X_LOAD_COND : CONDITION_TYPE;
		X_LOAD_COND_V : CONDITION_TYPE;
		AC_LOAD : std_logic;
		AC_LOAD_COND : CONDITION_TYPE;
		AC_LOAD_COND_V : CONDITION_TYPE;
		WA_SRC : SOURCE_TYPE;
		WA_LOAD : std_logic;
		WA_LOAD_COND : CONDITION_TYPE;
		WA_LOAD_COND_V : CONDITION_TYPE;
		C_FLAG_LOAD : std_logic;
		C_FLAG_LOAD_COND : CONDITION_TYPE;
		C_FLAG_LOAD_COND_V : CONDITION_TYPE;
		C_FLAG : std_logic;
		H_FLAG_LOAD : std_logic;
		H_FLAG_LOAD_COND : CONDITION_TYPE;
		H_FLAG_LOAD_COND_V : CONDITION_TYPE;
		H_FLAG : std_logic;
	end record;
	constant DEFAULTS : STAGE_SIGNALS := (
		PC_SRC => reg_MDRW,
		PC_LOAD => '0',
		PC_LOAD_COND => "000",
		PC_LOAD_COND_V => "000",
		CS_TARGET => 0,
		CS_LOAD => '0',
		CS_LOAD_COND => "000",
		CS_LOAD_COND_V => "000",
		CS_NEXT => '0',
		MAR_SRC => reg_PC,
		MAR_LOAD => '0',
		MAR_LOAD_COND => "000",
		MAR_LOAD_COND_V => "000",
		MDR_SRC => reg_MEM,
		MDR_LOAD => '0',
		MDR_LOAD_COND => "000",
		MDR_LOAD_COND_V => "000",
		MDRH_SRC => reg_MDR,
		MDRH_LOAD => '0',
		MDRH_LOAD_COND => "000",
		MDRH_LOAD_COND_V => "000",
		MEM_WRITE => '0',
		MEM_WRITE_COND => "000",
		MEM_WRITE_COND_V => "000",
		IS_WIDE => '1',
		ALUfunc => alu_nop,
		ALU_COND => "000",
		ALU_COND_V => "000",
		ALUs2_SRC => reg_WA,
		B_SRC => reg_AC,
		B_LOAD => '0',
		B_LOAD_COND => "000",
		B_LOAD_COND_V => "000",
		X_SRC => reg_X,
		X_LOAD => '0',
		X_LOAD_COND => "000",
		X_LOAD_COND_V => "000",
		AC_LOAD => '0',
		AC_LOAD_COND => "000",
		AC_LOAD_COND_V => "000",
		WA_SRC => reg_ALU,
		WA_LOAD => '0',
		WA_LOAD_COND => "000",
		WA_LOAD_COND_V => "000",
		C_FLAG_LOAD => '0',
		C_FLAG_LOAD_COND => "000",
		C_FLAG_LOAD_COND_V => "000",
		C_FLAG => '1',
		H_FLAG_LOAD => '0',
		H_FLAG_LOAD_COND => "000",
		H_FLAG_LOAD_COND_V => "000",
		H_FLAG => '0');

	function Image(v : std_logic_vector) return string is
		variable text : string(1 to v'length);
		variable i : positive := 1;
	begin
		for k in v'range loop
			text(i) := std_logic'image(v(k))(2);
			i := i + 1;
		end loop;
		return '"' & text & '"';
	end Image;
begin
	DUT : entity work.INST_DECODE port map (
		MDR => MDR,
		IR => IR,
		PC_SRC => PC_SRC,
		PC_LOAD => PC_LOAD,
		PC_LOAD_COND => PC_LOAD_COND,
		PC_LOAD_COND_V => PC_LOAD_COND_V,
		CS_TARGET => CS_TARGET,
		CS_LOAD => CS_LOAD,
		CS_LOAD_COND => CS_LOAD_COND,
		CS_LOAD_COND_V => CS_LOAD_COND_V,
		CS_NEXT => CS_NEXT,
		MAR_SRC => MAR_SRC,
		MAR_LOAD => MAR_LOAD,
		MAR_LOAD_COND => MAR_LOAD_COND,
		MAR_LOAD_COND_V => MAR_LOAD_COND_V,
		MDR_SRC => MDR_SRC,
		MDR_LOAD => MDR_LOAD,
		MDR_LOAD_COND => MDR_LOAD_COND,
		MDR_LOAD_COND_V => MDR_LOAD_COND_V,
		MDRH_SRC => MDRH_SRC,
		MDRH_LOAD => MDRH_LOAD,
		MDRH_LOAD_COND => MDRH_LOAD_COND,
		MDRH_LOAD_COND_V => MDRH_LOAD_COND_V,
		MEM_WRITE => MEM_WRITE,
		MEM_WRITE_COND => MEM_WRITE_COND,
		MEM_WRITE_COND_V => MEM_WRITE_COND_V,
		IS_WIDE => IS_WIDE,
		ALUfunc => ALUfunc,
		ALU_COND => ALU_COND,
		ALU_COND_V => ALU_COND_V,
		ALUs2_SRC => ALUs2_SRC,
		B_SRC => B_SRC,
		B_LOAD => B_LOAD,
		B_LOAD_COND => B_LOAD_COND,
		B_LOAD_COND_V => B_LOAD_COND_V,
		X_SRC => X_SRC,
		X_LOAD => X_LOAD,
		X_LOAD_COND => X_LOAD_COND,
		X_LOAD_COND_V => X_LOAD_COND_V,
		AC_LOAD => AC_LOAD,
		AC_LOAD_COND => AC_LOAD_COND,
		AC_LOAD_COND_V => AC_LOAD_COND_V,
		WA_SRC => WA_SRC,
		WA_LOAD => WA_LOAD,
		WA_LOAD_COND => WA_LOAD_COND,
		WA_LOAD_COND_V => WA_LOAD_COND_V,
		C_FLAG_LOAD => C_FLAG_LOAD,
		C_FLAG_LOAD_COND => C_FLAG_LOAD_COND,
		C_FLAG_LOAD_COND_V => C_FLAG_LOAD_COND_V,
		C_FLAG => C_FLAG,
		H_FLAG_LOAD => H_FLAG_LOAD,
		H_FLAG_LOAD_COND => H_FLAG_LOAD_COND,
		H_FLAG_LOAD_COND_V => H_FLAG_LOAD_COND_V,
		H_FLAG => H_FLAG,
		CS_NEXT2 => CS_NEXT2);

	process
		variable checks : natural := 0;
		variable mismatches : natural := 0;
		variable e : STAGE_SIGNALS;

		procedure Compare(name : string; stage : integer; output : string;
		                  expected : string; found : string; same : boolean) is
		begin
			checks := checks + 1;
			if not same then
				mismatches := mismatches + 1;
				report name & ", stage " & integer'image(stage) & ", " & output
					& ": expected " & expected & ", found " & found severity error;
			end if;
		end Compare;

		-- fromMdr: only what a pipelined decoder takes from MDR (CS_NEXT comes from IR).
		procedure CheckStage(name : string; k : integer; want : STAGE_SIGNALS; fromMdr : boolean) is
		begin
			Compare(name, k, "PC_SRC", SOURCE_TYPE'image(want.PC_SRC), SOURCE_TYPE'image(PC_SRC(k)), want.PC_SRC = PC_SRC(k));
			Compare(name, k, "PC_LOAD", std_logic'image(want.PC_LOAD), std_logic'image(PC_LOAD(k)), want.PC_LOAD = PC_LOAD(k));
			Compare(name, k, "PC_LOAD_COND", Image(want.PC_LOAD_COND), Image(PC_LOAD_COND(k)), want.PC_LOAD_COND = PC_LOAD_COND(k));
			Compare(name, k, "PC_LOAD_COND_V", Image(want.PC_LOAD_COND_V), Image(PC_LOAD_COND_V(k)), want.PC_LOAD_COND_V = PC_LOAD_COND_V(k));
			Compare(name, k, "CS_TARGET", integer'image(want.CS_TARGET), integer'image(CS_TARGET(k)), want.CS_TARGET = CS_TARGET(k));
			Compare(name, k, "CS_LOAD", std_logic'image(want.CS_LOAD), std_logic'image(CS_LOAD(k)), want.CS_LOAD = CS_LOAD(k));
			Compare(name, k, "CS_LOAD_COND", Image(want.CS_LOAD_COND), Image(CS_LOAD_COND(k)), want.CS_LOAD_COND = CS_LOAD_COND(k));
			Compare(name, k, "CS_LOAD_COND_V", Image(want.CS_LOAD_COND_V), Image(CS_LOAD_COND_V(k)), want.CS_LOAD_COND_V = CS_LOAD_COND_V(k));
			if not fromMdr then
				Compare(name, k, "CS_NEXT", std_logic'image(want.CS_NEXT), std_logic'image(CS_NEXT(k)), want.CS_NEXT = CS_NEXT(k));
			end if;
			Compare(name, k, "MAR_SRC", SOURCE_TYPE'image(want.MAR_SRC), SOURCE_TYPE'image(MAR_SRC(k)), want.MAR_SRC = MAR_SRC(k));
			Compare(name, k, "MAR_LOAD", std_logic'image(want.MAR_LOAD), std_logic'image(MAR_LOAD(k)), want.MAR_LOAD = MAR_LOAD(k));
			Compare(name, k, "MAR_LOAD_COND", Image(want.MAR_LOAD_COND), Image(MAR_LOAD_COND(k)), want.MAR_LOAD_COND = MAR_LOAD_COND(k));
			Compare(name, k, "MAR_LOAD_COND_V", Image(want.MAR_LOAD_COND_V), Image(MAR_LOAD_COND_V(k)), want.MAR_LOAD_COND_V = MAR_LOAD_COND_V(k));
			Compare(name, k, "MDR_SRC", SOURCE_TYPE'image(want.MDR_SRC), SOURCE_TYPE'image(MDR_SRC(k)), want.MDR_SRC = MDR_SRC(k));
			Compare(name, k, "MDR_LOAD", std_logic'image(want.MDR_LOAD), std_logic'image(MDR_LOAD(k)), want.MDR_LOAD = MDR_LOAD(k));
			Compare(name, k, "MDR_LOAD_COND", Image(want.MDR_LOAD_COND), Image(MDR_LOAD_COND(k)), want.MDR_LOAD_COND = MDR_LOAD_COND(k));
			Compare(name, k, "MDR_LOAD_COND_V", Image(want.MDR_LOAD_COND_V), Image(MDR_LOAD_COND_V(k)), want.MDR_LOAD_COND_V = MDR_LOAD_COND_V(k));
			Compare(name, k, "MDRH_SRC", SOURCE_TYPE'image(want.MDRH_SRC), SOURCE_TYPE'image(MDRH_SRC(k)), want.MDRH_SRC = MDRH_SRC(k));
			Compare(name, k, "MDRH_LOAD", std_logic'image(want.MDRH_LOAD), std_logic'image(MDRH_LOAD(k)), want.MDRH_LOAD = MDRH_LOAD(k));
			Compare(name, k, "MDRH_LOAD_COND", Image(want.MDRH_LOAD_COND), Image(MDRH_LOAD_COND(k)), want.MDRH_LOAD_COND = MDRH_LOAD_COND(k));
			Compare(name, k, "MDRH_LOAD_COND_V", Image(want.MDRH_LOAD_COND_V), Image(MDRH_LOAD_COND_V(k)), want.MDRH_LOAD_COND_V = MDRH_LOAD_COND_V(k));
			Compare(name, k, "MEM_WRITE", std_logic'image(want.MEM_WRITE), std_logic'image(MEM_WRITE(k)), want.MEM_WRITE = MEM_WRITE(k));
			Compare(name, k, "MEM_WRITE_COND", Image(want.MEM_WRITE_COND), Image(MEM_WRITE_COND(k)), want.MEM_WRITE_COND = MEM_WRITE_COND(k));
			Compare(name, k, "MEM_WRITE_COND_V", Image(want.MEM_WRITE_COND_V), Image(MEM_WRITE_COND_V(k)), want.MEM_WRITE_COND_V = MEM_WRITE_COND_V(k));
			Compare(name, k, "IS_WIDE", std_logic'image(want.IS_WIDE), std_logic'image(IS_WIDE(k)), want.IS_WIDE = IS_WIDE(k));
			Compare(name, k, "ALUfunc", ALU_FUNC_TYPE'image(want.ALUfunc), ALU_FUNC_TYPE'image(ALUfunc(k)), want.ALUfunc = ALUfunc(k));
			Compare(name, k, "ALU_COND", Image(want.ALU_COND), Image(ALU_COND(k)), want.ALU_COND = ALU_COND(k));
			Compare(name, k, "ALU_COND_V", Image(want.ALU_COND_V), Image(ALU_COND_V(k)), want.ALU_COND_V = ALU_COND_V(k));
			Compare(name, k, "ALUs2_SRC", SOURCE_TYPE'image(want.ALUs2_SRC), SOURCE_TYPE'image(ALUs2_SRC(k)), want.ALUs2_SRC = ALUs2_SRC(k));
			Compare(name, k, "B_SRC", SOURCE_TYPE'image(want.B_SRC), SOURCE_TYPE'image(B_SRC(k)), want.B_SRC = B_SRC(k));
			Compare(name, k, "B_LOAD", std_logic'image(want.B_LOAD), std_logic'image(B_LOAD(k)), want.B_LOAD = B_LOAD(k));
			Compare(name, k, "B_LOAD_COND", Image(want.B_LOAD_COND), Image(B_LOAD_COND(k)), want.B_LOAD_COND = B_LOAD_COND(k));
			Compare(name, k, "B_LOAD_COND_V", Image(want.B_LOAD_COND_V), Image(B_LOAD_COND_V(k)), want.B_LOAD_COND_V = B_LOAD_COND_V(k));
			Compare(name, k, "X_SRC", SOURCE_TYPE'image(want.X_SRC), SOURCE_TYPE'image(X_SRC(k)), want.X_SRC = X_SRC(k));
			Compare(name, k, "X_LOAD", std_logic'image(want.X_LOAD), std_logic'image(X_LOAD(k)), want.X_LOAD = X_LOAD(k));
			Compare(name, k, "X_LOAD_COND", Image(want.X_LOAD_COND), Image(X_LOAD_COND(k)), want.X_LOAD_COND = X_LOAD_COND(k));
			Compare(name, k, "X_LOAD_COND_V", Image(want.X_LOAD_COND_V), Image(X_LOAD_COND_V(k)), want.X_LOAD_COND_V = X_LOAD_COND_V(k));
			Compare(name, k, "AC_LOAD", std_logic'image(want.AC_LOAD), std_logic'image(AC_LOAD(k)), want.AC_LOAD = AC_LOAD(k));
			Compare(name, k, "AC_LOAD_COND", Image(want.AC_LOAD_COND), Image(AC_LOAD_COND(k)), want.AC_LOAD_COND = AC_LOAD_COND(k));
			Compare(name, k, "AC_LOAD_COND_V", Image(want.AC_LOAD_COND_V), Image(AC_LOAD_COND_V(k)), want.AC_LOAD_COND_V = AC_LOAD_COND_V(k));
			Compare(name, k, "WA_SRC", SOURCE_TYPE'image(want.WA_SRC), SOURCE_TYPE'image(WA_SRC(k)), want.WA_SRC = WA_SRC(k));
			Compare(name, k, "WA_LOAD", std_logic'image(want.WA_LOAD), std_logic'image(WA_LOAD(k)), want.WA_LOAD = WA_LOAD(k));
			Compare(name, k, "WA_LOAD_COND", Image(want.WA_LOAD_COND), Image(WA_LOAD_COND(k)), want.WA_LOAD_COND = WA_LOAD_COND(k));
			Compare(name, k, "WA_LOAD_COND_V", Image(want.WA_LOAD_COND_V), Image(WA_LOAD_COND_V(k)), want.WA_LOAD_COND_V = WA_LOAD_COND_V(k));
			Compare(name, k, "C_FLAG_LOAD", std_logic'image(want.C_FLAG_LOAD), std_logic'image(C_FLAG_LOAD(k)), want.C_FLAG_LOAD = C_FLAG_LOAD(k));
			Compare(name, k, "C_FLAG_LOAD_COND", Image(want.C_FLAG_LOAD_COND), Image(C_FLAG_LOAD_COND(k)), want.C_FLAG_LOAD_COND = C_FLAG_LOAD_COND(k));
			Compare(name, k, "C_FLAG_LOAD_COND_V", Image(want.C_FLAG_LOAD_COND_V), Image(C_FLAG_LOAD_COND_V(k)), want.C_FLAG_LOAD_COND_V = C_FLAG_LOAD_COND_V(k));
			Compare(name, k, "C_FLAG", std_logic'image(want.C_FLAG), std_logic'image(C_FLAG(k)), want.C_FLAG = C_FLAG(k));
			Compare(name, k, "H_FLAG_LOAD", std_logic'image(want.H_FLAG_LOAD), std_logic'image(H_FLAG_LOAD(k)), want.H_FLAG_LOAD = H_FLAG_LOAD(k));
			Compare(name, k, "H_FLAG_LOAD_COND", Image(want.H_FLAG_LOAD_COND), Image(H_FLAG_LOAD_COND(k)), want.H_FLAG_LOAD_COND = H_FLAG_LOAD_COND(k));
			Compare(name, k, "H_FLAG_LOAD_COND_V", Image(want.H_FLAG_LOAD_COND_V), Image(H_FLAG_LOAD_COND_V(k)), want.H_FLAG_LOAD_COND_V = H_FLAG_LOAD_COND_V(k));
			Compare(name, k, "H_FLAG", std_logic'image(want.H_FLAG), std_logic'image(H_FLAG(k)), want.H_FLAG = H_FLAG(k));
		end CheckStage;
	begin

		-- JNC label
		IR <= "00000001";
		MDR <= "10100101";
		wait for 10 ns;
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_LOAD := '1';
		CheckStage("JNC label", 3, e, true);
		IR <= "10100101";
		MDR <= "10100101";
		wait for 10 ns;
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_LOAD := '1';
		CheckStage("JNC label", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.PC_LOAD_COND := "001";
		e.PC_LOAD_COND_V := "001";
		e.CS_LOAD := '1';
		e.CS_LOAD_COND := "001";
		e.CS_LOAD_COND_V := "001";
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MAR_LOAD_COND := "001";
		e.MDR_LOAD := '1';
		e.MDR_LOAD_COND := "001";
		CheckStage("JNC label", 4, e, false);
		e := DEFAULTS;
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("JNC label", 5, e, false);
		e := DEFAULTS;
		e.PC_LOAD := '1';
		e.CS_NEXT := '1';
		CheckStage("JNC label", 6, e, false);
		Compare("JNC label", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- JNZ label
		IR <= "10100101";
		MDR <= "10100011";
		wait for 10 ns;
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_LOAD := '1';
		CheckStage("JNZ label", 3, e, true);
		IR <= "10100011";
		MDR <= "10100011";
		wait for 10 ns;
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_LOAD := '1';
		CheckStage("JNZ label", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.PC_LOAD_COND := "010";
		e.PC_LOAD_COND_V := "010";
		e.CS_LOAD := '1';
		e.CS_LOAD_COND := "010";
		e.CS_LOAD_COND_V := "010";
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MAR_LOAD_COND := "010";
		e.MDR_LOAD := '1';
		e.MDR_LOAD_COND := "010";
		CheckStage("JNZ label", 4, e, false);
		e := DEFAULTS;
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("JNZ label", 5, e, false);
		e := DEFAULTS;
		e.PC_LOAD := '1';
		e.CS_NEXT := '1';
		CheckStage("JNZ label", 6, e, false);
		Compare("JNZ label", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- SHL WA
		IR <= "10100011";
		MDR <= "10011011";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.ALUfunc := alu_sll;
		e.WA_LOAD := '1';
		CheckStage("SHL WA", 3, e, true);
		IR <= "10011011";
		MDR <= "10011011";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.ALUfunc := alu_sll;
		e.WA_LOAD := '1';
		CheckStage("SHL WA", 3, e, false);
		Compare("SHL WA", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- ADD WA X
		IR <= "10011011";
		MDR <= "10011000";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.ALUfunc := alu_add;
		e.ALUs2_SRC := reg_X;
		e.WA_LOAD := '1';
		CheckStage("ADD WA X", 3, e, true);
		IR <= "10011000";
		MDR <= "10011000";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.ALUfunc := alu_add;
		e.ALUs2_SRC := reg_X;
		e.WA_LOAD := '1';
		CheckStage("ADD WA X", 3, e, false);
		Compare("ADD WA X", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- DEC AC
		IR <= "10011000";
		MDR <= "10001001";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.IS_WIDE := '0';
		e.ALUfunc := alu_dec;
		e.ALUs2_SRC := reg_AC;
		e.AC_LOAD := '1';
		CheckStage("DEC AC", 3, e, true);
		IR <= "10001001";
		MDR <= "10001001";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.IS_WIDE := '0';
		e.ALUfunc := alu_dec;
		e.ALUs2_SRC := reg_AC;
		e.AC_LOAD := '1';
		CheckStage("DEC AC", 3, e, false);
		Compare("DEC AC", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- SHL AC
		IR <= "10001001";
		MDR <= "10000000";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.IS_WIDE := '0';
		e.ALUfunc := alu_sll;
		e.ALUs2_SRC := reg_AC;
		e.AC_LOAD := '1';
		CheckStage("SHL AC", 3, e, true);
		IR <= "10000000";
		MDR <= "10000000";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.IS_WIDE := '0';
		e.ALUfunc := alu_sll;
		e.ALUs2_SRC := reg_AC;
		e.AC_LOAD := '1';
		CheckStage("SHL AC", 3, e, false);
		Compare("SHL AC", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- ST WA (arg)
		IR <= "10000000";
		MDR <= "01010100";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("ST WA (arg)", 3, e, true);
		IR <= "01010100";
		MDR <= "01010100";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("ST WA (arg)", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_LOAD := '1';
		CheckStage("ST WA (arg)", 4, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("ST WA (arg)", 5, e, false);
		e := DEFAULTS;
		e.MAR_SRC := reg_MDRW;
		e.MAR_LOAD := '1';
		e.MDR_SRC := reg_WAH;
		e.MDR_LOAD := '1';
		CheckStage("ST WA (arg)", 6, e, false);
		e := DEFAULTS;
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_SRC := reg_WA;
		e.MDR_LOAD := '1';
		e.MEM_WRITE := '1';
		CheckStage("ST WA (arg)", 7, e, false);
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.MEM_WRITE := '1';
		CheckStage("ST WA (arg)", 8, e, false);
		Compare("ST WA (arg)", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- ST AC (arg)
		IR <= "01010100";
		MDR <= "01010000";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("ST AC (arg)", 3, e, true);
		IR <= "01010000";
		MDR <= "01010000";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("ST AC (arg)", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_LOAD := '1';
		CheckStage("ST AC (arg)", 4, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("ST AC (arg)", 5, e, false);
		e := DEFAULTS;
		e.MAR_SRC := reg_MDRW;
		e.MAR_LOAD := '1';
		e.MDR_SRC := reg_AC;
		e.MDR_LOAD := '1';
		CheckStage("ST AC (arg)", 6, e, false);
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.MEM_WRITE := '1';
		CheckStage("ST AC (arg)", 7, e, false);
		Compare("ST AC (arg)", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- LD X (arg)
		IR <= "01010000";
		MDR <= "01000001";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("LD X (arg)", 3, e, true);
		IR <= "01000001";
		MDR <= "01000001";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("LD X (arg)", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_LOAD := '1';
		CheckStage("LD X (arg)", 4, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("LD X (arg)", 5, e, false);
		e := DEFAULTS;
		e.MAR_SRC := reg_MDRW;
		e.MAR_LOAD := '1';
		CheckStage("LD X (arg)", 6, e, false);
		e := DEFAULTS;
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_LOAD := '1';
		CheckStage("LD X (arg)", 7, e, false);
		e := DEFAULTS;
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("LD X (arg)", 8, e, false);
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.X_SRC := reg_MDRW;
		e.X_LOAD := '1';
		CheckStage("LD X (arg)", 9, e, false);
		Compare("LD X (arg)", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- LD WA arg
		IR <= "01000001";
		MDR <= "00110000";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("LD WA arg", 3, e, true);
		IR <= "00110000";
		MDR <= "00110000";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("LD WA arg", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_LOAD := '1';
		CheckStage("LD WA arg", 4, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("LD WA arg", 5, e, false);
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.ALUfunc := alu_pass_s2;
		e.ALUs2_SRC := reg_MDRW;
		e.WA_LOAD := '1';
		CheckStage("LD WA arg", 6, e, false);
		Compare("LD WA arg", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- LD AC (arg)
		IR <= "00110000";
		MDR <= "00010001";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("LD AC (arg)", 3, e, true);
		IR <= "00010001";
		MDR <= "00010001";
		wait for 10 ns;
		e := DEFAULTS;
		e.MAR_LOAD := '1';
		CheckStage("LD AC (arg)", 3, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MAR_SRC := reg_INC;
		e.MAR_LOAD := '1';
		e.MDR_LOAD := '1';
		CheckStage("LD AC (arg)", 4, e, false);
		e := DEFAULTS;
		e.PC_SRC := reg_INC;
		e.PC_LOAD := '1';
		e.MDR_LOAD := '1';
		e.MDRH_LOAD := '1';
		CheckStage("LD AC (arg)", 5, e, false);
		e := DEFAULTS;
		e.MAR_SRC := reg_MDRW;
		e.MAR_LOAD := '1';
		CheckStage("LD AC (arg)", 6, e, false);
		e := DEFAULTS;
		e.MDR_LOAD := '1';
		CheckStage("LD AC (arg)", 7, e, false);
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.IS_WIDE := '0';
		e.ALUfunc := alu_pass_s2;
		e.ALUs2_SRC := reg_MDR;
		e.AC_LOAD := '1';
		CheckStage("LD AC (arg)", 8, e, false);
		Compare("LD AC (arg)", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		-- HALT
		IR <= "00010001";
		MDR <= "00000001";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.H_FLAG_LOAD := '1';
		e.H_FLAG := '1';
		CheckStage("HALT", 3, e, true);
		IR <= "00000001";
		MDR <= "00000001";
		wait for 10 ns;
		e := DEFAULTS;
		e.CS_NEXT := '1';
		e.H_FLAG_LOAD := '1';
		e.H_FLAG := '1';
		CheckStage("HALT", 3, e, false);
		Compare("HALT", 2, "CS_NEXT2", "'0'", std_logic'image(CS_NEXT2), CS_NEXT2 = '0');

		report integer'image(checks) & " checks, " & integer'image(mismatches) & " mismatches";
		assert mismatches = 0 report "INST_DECODE differs from the simulator" severity failure;
		wait;
	end process;
end SIM;
