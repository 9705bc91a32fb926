#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// A small map that keeps insertion order: a vector of pairs, for the handful of entries that
// records hold (tower columns, block counts, goods owned). Equality ignores order; iteration and
// the text form follow it, and so does the save file.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& [k, v] : entries) set(k, v);
  }

  // The value under `key`, or nullptr.
  const V* find(const K& key) const {
    for (const auto& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  bool contains(const K& key) const { return find(key) != nullptr; }
  // The value under `key`, which must be present.
  const V& at(const K& key) const {
    const V* v = find(key);
    assert(v && "OrderedMap::at on a missing key");
    return *v;
  }
  // The value under `key`, or `fallback`.
  V get(const K& key, V fallback) const {
    const V* v = find(key);
    return v ? *v : fallback;
  }

  // Replaces the value of an existing key in place, or appends a new entry at the end.
  void set(const K& key, V value) {
    for (auto& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }
  // A copy with one entry set: the way records change their maps.
  [[nodiscard]] OrderedMap with(const K& key, V value) const {
    OrderedMap copy = *this;
    copy.set(key, std::move(value));
    return copy;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Equal when both hold the same keys with equal values, whatever their order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a.entries_) {
      const V* other = b.find(k);
      if (!other || !(*other == v)) return false;
    }
    return true;
  }

  // "{k: v, k: v}" in insertion order, with the given formatters.
  template <class KF, class VF>
  std::string toString(KF keyText, VF valueText) const {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : entries_) {
      if (!first) out += ", ";
      first = false;
      out += keyText(k);
      out += ": ";
      out += valueText(v);
    }
    return out + "}";
  }

  // A hash consistent with equality: independent of order.
  template <class KH, class VH>
  std::size_t hash(KH keyHash, VH valueHash) const {
    std::size_t h = entries_.size();
    for (const auto& [k, v] : entries_) h += keyHash(k) * 31 + valueHash(v);
    return h;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace qm
