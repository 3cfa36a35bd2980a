/*
 * Compiles a formula text into a stack program and runs that program over one or more sets of
 * variable slots at once. TRxMathParser first normalises the symbols, then descends recursively
 * and fills the program's ops_, literals_ and depth_. When it fails, it emits a final OpFail and
 * unwinds by throwing TStop. Run replays the ops on thread_local stack levels, each level holding
 * one value per lane, and every lane keeps the first error it meets. EvaluateExpression wraps both
 * steps for plain text without variables and turns the error into an exception.
 */
#include "stats/formula.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kavrin {
namespace {

// Add through Pow share one code whether the right side was popped from the stack or fused into
// the step, and Operand tells which. OpFail carries its TFormulaError in Arg.
enum TOpCode : uint8_t { OpPush, OpAdd, OpSub, OpMul, OpDiv, OpPow, OpFunc, OpFail };
// None takes the right side from below the top of the stack. Const uses Value, Variable uses slot
// Arg with Negate, and Literal indexes literals_.
enum TOperand : uint8_t { OperandNone, OperandConst, OperandVariable, OperandLiteral };

// In the order in which the names are tried.
enum TFunction : uint8_t {
  // The enum value is both the OpFunc Arg passed to Apply and the index into FunctionNames, so the
  // two lists must stay aligned.
  FnArctan, FnCos, FnSin, FnTan, FnAbs, FnExp, FnLn, FnLog, FnSqrt, FnSqr, FnInt, FnFrac, FnTrunc, FnRound,
  FnArcsin, FnArccos, FnSign, FnNot, FunctionCount
};
// Names are upper case because the parser raises letters before matching.
constexpr const char* FunctionNames[FunctionCount] = {"ARCTAN", "COS", "SIN",  "TAN",   "ABS",   "EXP",
                                                      "LN",     "LOG", "SQRT", "SQR",   "INT",   "FRAC",
                                                      "TRUNC",  "ROUND", "ARCSIN", "ARCCOS", "SIGN", "NOT"};

// Appended after the text; at -1 it is neither a byte nor a variable, so every scan stops on it.
constexpr TFormulaSymbol EndMarker = -1;

// Nesting deeper than this is refused as a syntax error rather than exhausting the stack.
constexpr int MaxNesting = 1000;

bool IsDigit(TFormulaSymbol c) { return c >= '0' && c <= '9'; }
// A variable's slot is c - FormulaVariable.
bool IsVariable(TFormulaSymbol c) { return c >= FormulaVariable; }
// Only upper-case hex letters are needed because lower case was raised already.
bool IsHexDigit(TFormulaSymbol c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

// What may follow a number or a constant.
bool EndsOperand(TFormulaSymbol c) {
  return c == EndMarker || c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}
// What may follow an expression.
bool EndsExpression(TFormulaSymbol c) {
  // The top-level Expression call does not require EndMarker here, so parsing stops at a ',', '<',
  // '=' or '>' and the text after it is not read.
  return c == EndMarker || c == ')' || c == ',' || c == '<' || c == '=' || c == '>';
}

bool Finite(long double v) { return std::isfinite(v); }

// A decimal number text of digits, at most one point and an exponent, with an optional sign;
// always read with a point whatever the user's locale.
bool ReadDecimal(const std::string& text, long double& value) {
  // A value beyond long double range overflows to infinity and is refused; for example "1E5000"
  // returns false.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  value = strtold_l(text.c_str(), nullptr, c);
  return Finite(value);
}

// b == 0 gives 1 for any a, and 0 to a positive power gives 0. Whole exponents up to 2^31-1 use
// square-and-multiply on |b|, which keeps negative bases usable. Any other exponent goes through
// exp(b·ln a).
TFormulaError Power(long double a, long double b, long double& r) {
  if (b == 0) {
    r = 1;
    return TFormulaError::None;
  }
  if (a == 0 && b > 0) {
    r = 0;
    return TFormulaError::None;
  }
  // b = 5 traces as r = a, base = a², base = a⁴, r = a⁵. (-2)^3 yields -8 here, where the
  // logarithm path would fault.
  if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
    auto n = static_cast<uint32_t>(std::fabs(b));
    long double base = a;
    r = 1;
    for (;;) {
      if (n & 1) r *= base;
      n >>= 1;
      if (n == 0) break;
      base *= base;
    }
    // An intermediate product that overflowed makes the whole power a Fault.
    if (!Finite(r)) return TFormulaError::Fault;
    if (b < 0) {
      if (r == 0) return TFormulaError::Fault;  // 0, or a power too small to hold, divides 1
      r = 1 / r;
    }
    return Finite(r) ? TFormulaError::None : TFormulaError::Fault;
  }
  // A negative base to a fractional power has no real value.
  if (a < 0) return TFormulaError::Fault;
  const long double exponent = b * std::log(a);
  if (!Finite(exponent)) return TFormulaError::Fault;
  r = std::exp(exponent);
  return Finite(r) ? TFormulaError::None : TFormulaError::Fault;
}

// arctan(x / sqrt(1 - x^2)), the arcsine away from 1.
TFormulaError ArcSine(long double x, long double& r) {
  const long double d = 1 - x * x;
  // d is not positive for |x| >= 1, and the negated test also rejects NaN.
  if (!(d > 0)) return TFormulaError::FloatingPoint;
  r = std::atan(x / std::sqrt(d));
  return TFormulaError::None;
}

// Domain errors are returned before computing. Any other non-finite result, for example
// EXP(20000), becomes FloatingPoint at the end.
TFormulaError Apply(TFunction f, long double x, long double& r) {
  constexpr long double HalfPi = std::numbers::pi_v<long double> / 2;
  switch (f) {
    case FnArctan: r = std::atan(x); break;
    case FnCos: r = std::cos(x); break;
    case FnSin: r = std::sin(x); break;
    case FnTan: {
      const long double c = std::cos(x);
      // Only an exact zero cosine is caught; a tiny nonzero one gives a large finite tangent.
      if (c == 0) return TFormulaError::DivisionByZero;
      r = std::sin(x) / c;
      break;
    }
    case FnAbs: r = std::fabs(x); break;
    case FnExp: r = std::exp(x); break;
    case FnLn:
      if (x <= 0) return TFormulaError::Logarithm;
      r = std::log(x);
      break;
    case FnLog:
      if (x <= 0) return TFormulaError::Logarithm;
      r = std::log(x) / std::log(10.0L);
      break;
    case FnSqrt:
      if (x < 0) return TFormulaError::Root;
      r = std::sqrt(x);
      break;
    case FnSqr: r = x * x; break;
    case FnInt:
    // ROUND(2.5) = 2 and ROUND(3.5) = 4.
    case FnRound: r = std::nearbyint(x); break;  // the default rounding: halves to even
    // The sign is kept: FRAC(-2.75) = -0.75.
    case FnFrac: r = x - std::trunc(x); break;
    case FnTrunc: r = std::trunc(x); break;
    case FnArcsin:
      // 1 is answered directly, since ArcSine would need the square root of 0 as a divisor.
      if (x == 1) {
        r = HalfPi;
        break;
      }
      if (TFormulaError e = ArcSine(x, r); e != TFormulaError::None) return e;
      break;
    case FnArccos:
      if (x == 1) {
        r = 0;
        break;
      }
      if (TFormulaError e = ArcSine(x, r); e != TFormulaError::None) return e;
      r = HalfPi - r;
      break;
    case FnSign: r = x > 0 ? 1 : x < 0 ? -1 : 0; break;
    case FnNot: {
      // The complement is of a signed 64-bit integer; a value outside it is an invalid operation.
      const long double t = std::trunc(x);
      // For example, NOT(5) = -6.
      if (!(t >= -9223372036854775808.0L && t < 9223372036854775808.0L)) return TFormulaError::FloatingPoint;
      r = static_cast<long double>(~static_cast<int64_t>(t));
      break;
    }
    default: return TFormulaError::FloatingPoint;
  }
  return Finite(r) ? TFormulaError::None : TFormulaError::FloatingPoint;
}

// Each variable becomes the decimal digits of its slot byte. With slots[2] = 7, the symbols '1',
// slot 2, '.', '5' read as "17.5". slots may be null only when the literal has no variables.
std::string LiteralText(const std::vector<TFormulaSymbol>& literal, const uint8_t* slots) {
  std::string text;
  for (TFormulaSymbol c : literal)
    if (IsVariable(c)) text += std::to_string(slots[c - FormulaVariable]);
    else text += static_cast<char>(c);
  return text;
}

bool ReadLiteral(const std::vector<TFormulaSymbol>& literal, const uint8_t* slots, long double& value) {
  return ReadDecimal(LiteralText(literal, slots), value);
}

// Unwinds the parser once the program ends in an error.
struct TStop {};

}  // namespace

// Recursive descent over the prepared text, emitting each operation at the moment a reader
// evaluating the text would perform it; an error ends the program where the reader would stop.
class TRxMathParser {
 public:
  // Control characters and blanks (0..32) are dropped, a..z are raised, and variables pass through
  // unchanged. Brackets are counted on the way.
  TRxMathParser(TFormulaProgram& program, std::span<const TFormulaSymbol> text) : p_(program) {
    int balance = 0;
    for (TFormulaSymbol c : text) {
      if (c >= 0 && c <= ' ') continue;
      if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
      balance += c == '(' ? 1 : c == ')' ? -1 : 0;
      s_.push_back(c);
    }
    s_.push_back(EndMarker);
    // A leading sign subtracts from 0.
    if (s_[0] == '+' || s_[0] == '-') s_.insert(s_.begin(), '0');
    try {
      // The bracket count is checked before parsing, so "(1+2" yields a program of a single OpFail
      // MissingBracket.
      if (balance != 0) Fail(TFormulaError::MissingBracket);
      Expression();
    } catch (const TStop&) {
    }
  }

 private:
  TFormulaSymbol Cur() const { return s_[pos_]; }

  // depth_ follows the stack height the ops will produce, and p_.depth_ keeps its maximum so Run
  // can size its levels.
  void Emit(TFormulaProgram::TOp op, int stackChange) {
    p_.ops_.push_back(op);
    depth_ += stackChange;
    if (static_cast<size_t>(depth_) > p_.depth_) p_.depth_ = static_cast<size_t>(depth_);
  }
  // A right side that is a constant or a variable is taken by the operation itself: pushing it
  // can neither fail nor change anything else.
  void EmitBinary(TOpCode code) {
    // In "x*3", Push 3 becomes Mul with Operand Const and Value 3, so the stack never holds the 3.
    // Literals are never fused because reading them can fail and must happen in order.
    TFormulaProgram::TOp& last = p_.ops_.back();
    if (last.Code == OpPush && (last.Operand == OperandConst || last.Operand == OperandVariable)) {
      last.Code = code;
      --depth_;
    } else {
      Emit({code, OperandNone}, -1);
    }
  }
  [[noreturn]] void Fail(TFormulaError error) {
    // Ops already emitted still run before this one. In "LN(0)+*" the program is Push 0, Func LN,
    // Fail Syntax, so Run reports Logarithm. The throw leaves the whole recursion at once.
    Emit({OpFail, OperandNone, 0, static_cast<uint32_t>(error)}, 0);
    throw TStop{};
  }

  void Expression() {
    // Each bracket or function argument adds a level.
    if (++nesting_ > MaxNesting) Fail(TFormulaError::Syntax);
    Term();
    while (Cur() == '+' || Cur() == '-') {
      const TOpCode op = Cur() == '+' ? OpAdd : OpSub;
      ++pos_;
      Term();
      EmitBinary(op);
    }
    // A term followed by anything else, such as a letter or '(', ends in a syntax error.
    if (!EndsExpression(Cur())) Fail(TFormulaError::Syntax);
    --nesting_;
  }

  void Term() {
    Factor();
    // '^' has the same rank as '*' and '/' and groups left to right: 2*3^2 = 36 and 2^3^2 = 64.
    while (Cur() == '*' || Cur() == '/' || Cur() == '^') {
      const TOpCode op = Cur() == '*' ? OpMul : Cur() == '/' ? OpDiv : OpPow;
      ++pos_;
      Factor();
      EmitBinary(op);
    }
  }

  void Factor() {
    if (Cur() == '(') {
      ++pos_;
      Expression();
      CloseBracket();
      return;
    }
    // Numbers are tried first, then constants, then functions. "EXP(" fails as the constant E
    // because 'X' cannot follow an operand.
    if (Number() || Constant() || Function()) return;
    Fail(TFormulaError::Syntax);
  }

  void CloseBracket() {
    // Counts can balance while brackets still fail here: in "(1,2)" the inner expression stops at
    // ',' and reaches this check.
    if (Cur() != ')') Fail(TFormulaError::MissingBracket);
    ++pos_;
  }

  // A number followed by what may follow an operand; otherwise the position stays.
  bool Number() {
    // Variables count as digits. "1.2.3" stops at the second point, which cannot follow an
    // operand, so it is not a number.
    const size_t start = pos_;
    if (Cur() == '$') return HexNumber(start);
    size_t i = pos_;
    if (s_[i] == '+' || s_[i] == '-') ++i;
    bool digits = false, point = false;
    for (;; ++i) {
      if (IsDigit(s_[i]) || IsVariable(s_[i])) digits = true;
      else if (s_[i] == '.' && !point) point = true;
      else break;
    }
    if (!digits) return false;
    // An 'E' without digits after it is left in place, so "2E" is not a number.
    if (s_[i] == 'E') {
      size_t e = i + 1;
      if (s_[e] == '+' || s_[e] == '-') ++e;
      if (IsDigit(s_[e]) || IsVariable(s_[e])) {
        while (IsDigit(s_[e]) || IsVariable(s_[e])) ++e;
        i = e;
      }
    }
    if (!EndsOperand(s_[i])) return false;
    pos_ = i;
    // The literal keeps its leading sign, if any.
    EmitDecimal(std::vector<TFormulaSymbol>(s_.begin() + static_cast<long>(start), s_.begin() + static_cast<long>(i)));
    return true;
  }

  void EmitDecimal(std::vector<TFormulaSymbol> literal) {
    size_t variables = 0;
    for (TFormulaSymbol c : literal) variables += IsVariable(c);
    if (variables == 0) {
      long double value;
      // A literal too large to hold, such as 1E5000, makes the program end in a Fault at this
      // point.
      if (!ReadDecimal(LiteralText(literal, nullptr), value)) Fail(TFormulaError::Fault);
      Emit({OpPush, OperandConst, 0, 0, value}, 1);
      return;
    }
    // A variable standing alone, signed or not, is its own value; any other mix of variables and
    // written digits is read as the text it becomes.
    const bool signedAlone = literal.size() == 2 && (literal[0] == '+' || literal[0] == '-') && IsVariable(literal[1]);
    // literal.back() is the variable whether or not a sign precedes it, and Negate is set only for
    // '-'.
    if (literal.size() == 1 || signedAlone) {
      const TFormulaSymbol v = literal.back();
      Emit({OpPush, OperandVariable, static_cast<uint8_t>(literal[0] == '-'), static_cast<uint32_t>(v - FormulaVariable)},
           1);
      return;
    }
    // For example, '1' followed by a variable holding 42 reads as 142 at run time.
    p_.literals_.push_back(std::move(literal));
    Emit({OpPush, OperandLiteral, 0, static_cast<uint32_t>(p_.literals_.size() - 1)}, 1);
  }

  // Up to 8 digits are read as 32 bits and taken as signed, so "$FFFFFFFF" is -1. "$" alone or 9
  // digits is not a number.
  bool HexNumber(size_t start) {
    size_t i = start + 1;
    uint32_t value = 0;
    while (IsHexDigit(s_[i])) {
      value = value * 16 + static_cast<uint32_t>(IsDigit(s_[i]) ? s_[i] - '0' : s_[i] - 'A' + 10);
      ++i;
    }
    // Whether the run of digits is a number depends on its length.
    if (IsVariable(s_[i])) throw TFormulaNotCompilable{};
    const size_t count = i - start - 1;
    if (count < 1 || count > 8 || !EndsOperand(s_[i])) return false;
    pos_ = i;
    Emit({OpPush, OperandConst, 0, 0, static_cast<long double>(static_cast<int32_t>(value))}, 1);
    return true;
  }

  // A mismatch stops the scan, and EndMarker matches no letter, so the scan never passes the end.
  bool Matches(const char* word, size_t at) const {
    for (; *word; ++word, ++at)
      if (s_[at] != *word) return false;
    return true;
  }

  bool Constant() {
    for (const auto& [name, value] : {std::pair{"E", std::numbers::e_v<long double>},
                                      std::pair{"PI", std::numbers::pi_v<long double>}}) {
      const size_t length = std::char_traits<char>::length(name);
      // "PI2" is refused because a digit cannot follow an operand.
      if (Matches(name, pos_) && EndsOperand(s_[pos_ + length])) {
        pos_ += length;
        Emit({OpPush, OperandConst, 0, 0, value}, 1);
        return true;
      }
    }
    return false;
  }

  bool Function() {
    for (uint32_t f = 0; f < FunctionCount; ++f) {
      const size_t length = std::char_traits<char>::length(FunctionNames[f]);
      // The '(' must come right after the name; blanks between them were already dropped.
      if (!Matches(FunctionNames[f], pos_) || s_[pos_ + length] != '(') continue;
      pos_ += length + 1;
      Expression();
      CloseBracket();
      // It replaces the top value, so the stack height is unchanged.
      Emit({OpFunc, OperandNone, 0, f}, 0);
      return true;
    }
    return false;
  }

  TFormulaProgram& p_;
  std::vector<TFormulaSymbol> s_;
  // Index into s_ of the symbol being read.
  size_t pos_ = 0;
  int depth_ = 0;
  // The current depth of Expression calls, checked against MaxNesting.
  int nesting_ = 0;
};

const char* FormulaErrorMessage(TFormulaError error) {
  switch (error) {
    case TFormulaError::None: return "";
    case TFormulaError::Logarithm: return "Выражение под логарифмом меньше нуля";
    case TFormulaError::Root: return "Выражение под корнем меньше нуля";
    case TFormulaError::DivisionByZero: return "Деление на нуль";
    case TFormulaError::MissingBracket: return "Не хватает скобочки";
    case TFormulaError::Syntax: return "Синтаксическая ошибка";
    case TFormulaError::FloatingPoint:
    case TFormulaError::Fault: break;
  }
  return "Ошибка в операции с плавающей точкой";
}

// The parser does all its work in its constructor and writes straight into this program.
TFormulaProgram::TFormulaProgram(std::span<const TFormulaSymbol> text) { TRxMathParser{*this, text}; }

namespace {

// One operation over the lanes, `right` giving the right side of lane k. A lane keeps its first
// error; lanes already in error go on with meaningless values that nobody reads.
template <class Right>
void Binary(uint8_t code, size_t lanes, long double* a, Right right, TFormulaError* errors) {
  auto keep = [&](size_t k, long double r, TFormulaError error) {
    // Only a non-finite result is an error, so x/0 and 0/0 both give DivisionByZero. A lane's
    // earlier error is never replaced.
    if (!Finite(r) && errors[k] == TFormulaError::None) errors[k] = error;
    a[k] = r;
  };
  switch (code) {
    case OpAdd: for (size_t k = 0; k < lanes; ++k) keep(k, a[k] + right(k), TFormulaError::Fault); break;
    case OpSub: for (size_t k = 0; k < lanes; ++k) keep(k, a[k] - right(k), TFormulaError::Fault); break;
    case OpMul: for (size_t k = 0; k < lanes; ++k) keep(k, a[k] * right(k), TFormulaError::Fault); break;
    case OpDiv: for (size_t k = 0; k < lanes; ++k) keep(k, a[k] / right(k), TFormulaError::DivisionByZero); break;
    default:
      for (size_t k = 0; k < lanes; ++k) {
        // Lanes in error are skipped, and any failure of Power counts as a Fault.
        if (errors[k] != TFormulaError::None) continue;
        long double r = 0;
        if (Power(a[k], right(k), r) != TFormulaError::None) errors[k] = TFormulaError::Fault;
        a[k] = r;
      }
  }
}

}  // namespace

// lanes must not exceed MaxLanes, since errors holds MaxLanes entries and levels are spaced
// MaxLanes apart. levels only grows, and errors is reset on every call.
const TFormulaError* TFormulaProgram::Run(size_t lanes, const uint8_t* slots, long double* values) const {
  thread_local std::array<TFormulaError, MaxLanes> errors;
  thread_local std::vector<long double> levels;
  // The values on the stack, level by level, each level one value per lane.
  if (levels.size() < (depth_ + 1) * MaxLanes) levels.resize((depth_ + 1) * MaxLanes);
  errors.fill(TFormulaError::None);
  auto level = [&](size_t d) { return levels.data() + d * MaxLanes; };
  auto slot = [&](const TOp& op) {
    // Lane k reads byte Arg of its own group of FormulaSlotCount slots, negated when the variable
    // was written with '-'.
    return [p = slots + op.Arg, negate = op.Negate](size_t k) {
      const long double v = p[k * FormulaSlotCount];
      return negate ? -v : v;
    };
  };
  size_t height = 0;  // values on the stack
  for (const TOp& op : ops_) {
    switch (op.Code) {
      case OpPush: {
        long double* pushed = level(height++);
        if (op.Operand == OperandConst) std::fill(pushed, pushed + lanes, op.Value);
        else if (op.Operand == OperandVariable) {
          for (size_t k = 0; k < lanes; ++k) pushed[k] = slot(op)(k);
        } else {
          // Lanes already in error skip the read, so their stale value stays.
          for (size_t k = 0; k < lanes; ++k)
            if (errors[k] == TFormulaError::None && !ReadLiteral(literals_[op.Arg], slots + k * FormulaSlotCount, pushed[k]))
              errors[k] = TFormulaError::Fault;
        }
        break;
      }
      case OpFunc: {
        long double* top = level(height - 1);
        for (size_t k = 0; k < lanes; ++k) {
          if (errors[k] != TFormulaError::None) continue;
          long double r = 0;
          if (TFormulaError error = Apply(static_cast<TFunction>(op.Arg), top[k], r); error != TFormulaError::None)
            errors[k] = error;
          top[k] = r;
        }
        break;
      }
      case OpFail:
        // Lanes with an earlier error keep it. The return skips copying values because no result
        // exists.
        for (size_t k = 0; k < lanes; ++k)
          if (errors[k] == TFormulaError::None) errors[k] = static_cast<TFormulaError>(op.Arg);
        return errors.data();
      // A fused right side works on the top in place. Otherwise the top is popped and combined
      // into the level below it, which is the left side.
      default: {
        long double* top = level(height - 1);
        if (op.Operand == OperandConst)
          Binary(op.Code, lanes, top, [v = op.Value](size_t) { return v; }, errors.data());
        else if (op.Operand == OperandVariable)
          Binary(op.Code, lanes, top, slot(op), errors.data());
        else
          Binary(op.Code, lanes, level(--height - 1), [top](size_t k) { return top[k]; }, errors.data());
      }
    }
  }
  // Error lanes are copied too; their values mean nothing.
  std::copy(level(0), level(0) + lanes, values);
  return errors.data();
}

long double EvaluateExpression(const std::string& text) {
  std::vector<TFormulaSymbol> symbols(text.begin(), text.end());
  // Masking maps signed chars to 0..255, so no byte can be taken for EndMarker or dropped as a
  // blank. No symbol reaches FormulaVariable.
  for (TFormulaSymbol& c : symbols) c &= 0xFF;
  long double value = 0;
  // With no variables, the null slots are never read.
  const TFormulaError error = TFormulaProgram(symbols).Run(nullptr, value);
  if (error == TFormulaError::Fault) throw EFloatingPointFault(FormulaErrorMessage(error));
  if (error != TFormulaError::None) throw ERxParserError(FormulaErrorMessage(error));
  return value;
}

}  // namespace kavrin
