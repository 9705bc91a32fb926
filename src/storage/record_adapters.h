#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "state/enums.h"
#include "state/game_content.h"
#include "storage/type_adapter.h"
#include "storage/value.h"
#include "storage/value_codec.h"

namespace qm {

// How the game's own types sit inside a stored value: each has an adapter with a type identifier,
// written to the file as type code 32 + identifier.
inline constexpr std::uint32_t kGameContentTypeId = 1;  // code 33
inline constexpr std::uint32_t kDifficultyTypeId = 2;   // code 34
inline constexpr std::uint32_t kGameStageTypeId = 3;    // code 35
inline constexpr std::uint32_t kAllGoodsTypeId = 4;     // code 36

// A GameContent: a count byte (11), then 11 pairs of field number and typed value, in the order
// name, difficulty, stage, day, savePosition, money, health, hintShown, builtTower, blocks, goods.
// Reading accepts the pairs in any order, ignores field numbers the record does not use, leaves
// a missing or null name, difficulty or savePosition absent, refuses anything else missing or of
// the wrong type, and reads values outside what a record can hold as a new game's
// (withinBounds in state/game_content.h).
class GameContentImplAdapter final : public TypeAdapter {
 public:
  std::uint32_t typeId() const override { return kGameContentTypeId; }
  void write(const std::any& object, const ValueCodec& codec, ByteWriter& out) const override;
  std::optional<std::any> read(ByteReader& in, const ValueCodec& codec) const override;
};

// A Difficulty as one byte, its index. A byte without a member reads as `simple`.
class DifficultyAdapter final : public TypeAdapter {
 public:
  std::uint32_t typeId() const override { return kDifficultyTypeId; }
  void write(const std::any& object, const ValueCodec& codec, ByteWriter& out) const override;
  std::optional<std::any> read(ByteReader& in, const ValueCodec& codec) const override;
};

// A GameStage as one byte, its index. A byte without a member reads as `cover`.
class GameStageAdapter final : public TypeAdapter {
 public:
  std::uint32_t typeId() const override { return kGameStageTypeId; }
  void write(const std::any& object, const ValueCodec& codec, ByteWriter& out) const override;
  std::optional<std::any> read(ByteReader& in, const ValueCodec& codec) const override;
};

// An allGoods as one byte, its index. A byte without a member reads as `Shoe`.
class allGoodsAdapter final : public TypeAdapter {
 public:
  std::uint32_t typeId() const override { return kAllGoodsTypeId; }
  void write(const std::any& object, const ValueCodec& codec, ByteWriter& out) const override;
  std::optional<std::any> read(ByteReader& in, const ValueCodec& codec) const override;
};

// The codec of the "Game" store: the four adapters above, registered in identifier order.
std::shared_ptr<const ValueCodec> makeGameCodec();
// What the "Game" store accepts as a value: a GameContent, or null (an empty slot). Says why not.
std::optional<std::string> checkGameValue(const Value& value);
// A GameContent as a stored value.
Value gameContentValue(const GameContent& content);

}  // namespace qm
