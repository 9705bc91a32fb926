#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

// A key of the store: an unsigned integer or a text of at most 255 UTF-8 bytes. The game uses the
// texts "0", "1" and "2".
using Key = std::variant<std::uint32_t, std::string>;

// "\"0\"" for a text key, "7" for an integer key: how keys appear in console lines.
inline std::string keyText(const Key& key) {
  if (const auto* text = std::get_if<std::string>(&key)) return "\"" + *text + "\"";
  return std::to_string(std::get<std::uint32_t>(key));
}

struct MapEntry;

// One typed value of the save format, decoded: what a frame holds after its key. Integers and
// floating-point numbers stay apart because they are written under different type codes.
struct Value {
  struct Null {};
  // The entries of a map in file (insertion) order.
  using Map = std::vector<MapEntry>;
  // A value of a program type, written by the adapter registered under `typeId`.
  struct Record {
    std::uint32_t typeId = 0;
    std::any object;
  };

  std::variant<Null, std::int64_t, double, bool, std::string, Map, Record> data;

  // (Defined below MapEntry: a Value holds a vector of them.)
  static Value null();
  static Value integer(std::int64_t v);
  static Value floatingPoint(double v);
  static Value flag(bool v);
  static Value text(std::string v);
  static Value map(Map entries);
  static Value record(std::uint32_t typeId, std::any object);

  bool isNull() const { return std::holds_alternative<Null>(data); }
  // The alternative T, or nullptr if the value holds another one.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&data);
  }
  // The object of a record of type `typeId` holding a T, or nullptr.
  template <class T>
  const T* recordOf(std::uint32_t typeId) const {
    const auto* r = std::get_if<Record>(&data);
    return r && r->typeId == typeId ? std::any_cast<T>(&r->object) : nullptr;
  }

 private:
  template <class T, class Arg>
  static Value of(Arg&& arg);
};

struct MapEntry {
  Value key;
  Value value;
};

template <class T, class Arg>
Value Value::of(Arg&& arg) {
  Value v;
  v.data.template emplace<T>(std::forward<Arg>(arg));
  return v;
}

inline Value Value::null() {
  return Value{};
}
inline Value Value::integer(std::int64_t v) {
  return of<std::int64_t>(v);
}
inline Value Value::floatingPoint(double v) {
  return of<double>(v);
}
inline Value Value::flag(bool v) {
  return of<bool>(v);
}
inline Value Value::text(std::string v) {
  return of<std::string>(std::move(v));
}
inline Value Value::map(Map entries) {
  return of<Map>(std::move(entries));
}
inline Value Value::record(std::uint32_t typeId, std::any object) {
  return of<Record>(Record{typeId, std::move(object)});
}

}  // namespace qm
