#pragma once
// One SQL value as the data-access layer moves it: null, integer, real or text (UTF-8).
// Parameter values, criterion values and the cached cells of a recordset are Values.

#include <concepts>
#include <cstddef>
#include <string>
#include <variant>

namespace bw::dao {

class Value {
 public:
  enum class Type { Null, Integer, Real, Text };

  Value() = default;
  Value(std::nullptr_t) {}
  // Every integer type, bool included (true is 1).
  template <std::integral T>
  Value(T v) : v_(static_cast<long long>(v)) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const char* v) : v_(std::string(v ? v : "")) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

  // Conversions for binding to members: null is 0 or ""; a text is read as a number only
  // when the whole text is one; a real becomes an integer by rounding to nearest.
  long long asInteger() const;
  double asReal() const;
  std::string asText() const;
  // The text of a Text value; empty for any other type.
  const std::string& text() const;

  // Same type and same value.
  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, long long, double, std::string> v_;
};

}  // namespace bw::dao
