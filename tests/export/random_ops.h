#pragma once
// Random instruction sets as .ops text, in the forms the decoder can express:
// every instruction fetches in stages 0 to 2 and has unique low opcode bytes;
// within a stage each register, the ALU, the flag output, the halt strobe, the
// memory write and the step counter are each set at most once; every name the
// decoder would write is one package P declares. Some instructions end before
// stage 3. Conditions, shorthands, byte transfers and MDRW appear throughout.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

class RandomOps {
 public:
  explicit RandomOps(uint32_t seed) : random_(seed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  template <typename T>
  T Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

  // `count` instructions (at most 256).
  std::string InstructionSet(int count) {
    std::vector<int> opcodes(256);
    std::iota(opcodes.begin(), opcodes.end(), 0);
    std::shuffle(opcodes.begin(), opcodes.end(), random_);
    std::string text;
    for (int i = 0; i < count; ++i) text += Instruction(i, opcodes[static_cast<size_t>(i)]);
    return text;
  }

 private:
  struct StageUse {
    std::set<std::string> taken;  // registers and the single outputs
    bool Take(const std::string& key) { return taken.insert(key).second; }
  };

  static bool IsWide(const std::string& reg) {
    return reg == "PC" || reg == "MAR" || reg == "MDRW" || reg == "WA" || reg == "X";
  }

  std::string Instruction(int index, int opcode) {
    std::string text = "I" + std::to_string(index) + " arg\n\topcode ";
    for (int bit = 7; bit >= 0; --bit) text += ((opcode >> bit) & 1) ? '1' : '0';
    text += "\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n";
    const int maxStage = Int(0, 6) == 0 ? 2 : Int(3, 10);
    for (int stage = 3; stage <= maxStage; ++stage) {
      StageUse use;
      const int lines = Int(0, 3);
      for (int line = 0; line < lines; ++line) {
        std::vector<std::string> ops;
        const int count = Int(1, 3);
        for (int i = 0; i < count * 3 && static_cast<int>(ops.size()) < count; ++i) {
          const std::string op = MicroOp(use);
          if (!op.empty()) ops.push_back(op);
        }
        if (ops.empty()) continue;
        text += "\t" + std::to_string(stage) + Condition() + ":";
        for (size_t i = 0; i < ops.size(); ++i) text += (i ? ", " : "") + ops[i];
        text += "\n";
      }
    }
    return text + "\n";
  }

  std::string Condition() {
    static const std::vector<std::string> kConditions = {"z", "nz", "c", "nc", "s", "ns", "nz&s", "Carry&nz", "C&Z&S"};
    return Int(0, 2) == 0 ? "&" + Pick(kConditions) : "";
  }

  // One micro-operation that `use` still allows, or empty.
  std::string MicroOp(StageUse& use) {
    static const std::vector<std::string> kRegisters = {"IR", "PC", "MAR", "MDR", "MDRH", "MDRW", "AC", "B", "WA", "X"};
    static const std::vector<std::string> kLoaded = {"PC", "MAR", "MDR", "MDRH", "B", "X"};
    switch (Int(0, 9)) {
      case 0:
      case 1: {  // a transfer, whole or by bytes
        const std::string dest = Pick(kLoaded);
        const std::string source = Pick(kRegisters);
        const std::string arrow = Pick(std::vector<std::string>{"<-", "<-L", "<-H", "<-l", "<-h"});
        const bool high = arrow == "<-H" || arrow == "<-h";
        if (high && IsWide(dest) == IsWide(source)) return {};
        return use.Take(dest) ? dest + " " + arrow + " " + source : "";
      }
      case 2: {  // a register counting by itself
        const std::string dest = Pick(std::vector<std::string>{"PC", "MAR", "MDR", "MDRH", "B", "X", "WA"});
        return use.Take(dest) ? dest + " <- " + (Int(0, 1) ? "inc" : "dec") : "";
      }
      case 3:
        if (Int(0, 1)) return use.Take("MDR") ? "MDR <- mem" : "";
        return use.Take("write") ? "WR " : "";
      case 4: {
        const std::string flag = Pick(std::vector<std::string>{"C", "Z", "S"});
        return use.Take("flag") ? flag + " <- " + std::to_string(Int(0, 1)) : "";
      }
      case 5:
        if (Int(0, 3) == 0) return "WR <- 1";  // the strobe word alone writes nothing
        if (Int(0, 1)) return use.Take("halt") ? "H <- " + std::to_string(Int(0, 1)) : "";
        return use.Take("jump") ? "-> " + std::to_string(Int(0, 15)) : "";
      default: return AluOp(use, kRegisters);
    }
  }

  std::string AluOp(StageUse& use, const std::vector<std::string>& registers) {
    if (use.taken.count("alu")) return {};
    const std::string dest = Pick(std::vector<std::string>{"AC", "WA", "AC", "WA", ""});
    if (!dest.empty() && use.taken.count(dest)) return {};
    std::string text;
    switch (Int(0, 4)) {
      case 0: {  // two inputs
        const std::string op = Pick(std::vector<std::string>{"+", "+c", "-", "-c", "&", "|", "^", "inc", "dec"});
        const std::string left = Int(0, 1) ? "AC" : "WA";
        text = left + " " + op + " " + Pick(registers);
        break;
      }
      case 1: {  // one input from the left; the right word is there only to be written
        if (dest.empty()) return {};
        const std::string op = Pick(std::vector<std::string>{"<<", "<<c", ">>", ">>c", ">>a", "neg", "cmp"});
        text = (Int(0, 1) ? "AC" : "WA") + std::string(" ") + op + " " + (Int(0, 1) ? "1" : Pick(registers));
        break;
      }
      case 2:  // shorthand on the destination
        if (dest.empty()) return {};
        text = dest == "AC" ? Pick(std::vector<std::string>{"inc", "dec", "neg", "cmp"})
                            : Pick(std::vector<std::string>{"neg", "cmp"});
        break;
      default: {  // a transfer into an accumulator
        if (dest.empty()) return {};
        const std::string source = Pick(registers);
        const std::string arrow = Pick(std::vector<std::string>{"<-", "<-L", "<-H"});
        if (arrow == "<-H" && IsWide(dest == "WA" ? "WA" : "AC") == IsWide(source)) return {};
        use.Take("alu");
        use.Take(dest);
        return dest + " " + arrow + " " + source;
      }
    }
    use.Take("alu");
    if (dest.empty()) return text;
    use.Take(dest);
    return dest + " <- " + text;
  }

  std::mt19937 random_;
};
