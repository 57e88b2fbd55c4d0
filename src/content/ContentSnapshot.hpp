// Checked content in one compact file, so a start that trusts its build (the browser) reads one
// file instead of reading and checking every file of assets/ again.
//
// Layout, every number little-endian:
//   magic "PLSNAPSH" (8 bytes), format u32, game version (u32 length + bytes),
//   body length u64, FNV-1a 64 of the body u64, body.
// The body holds every member of GameData in declaration order: numbers as fixed-width fields,
// texts and lists as a u32 count then their items, a special level's file as MessagePack.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "content/GameData.hpp"

namespace content {

// The snapshot's bytes for data that passed loadGameData.
std::string writeContentSnapshot(const GameData& data);

// The data back, or nothing with one line in error naming `name` and what is wrong with it
// (damaged, cut short, another game version, not a snapshot). Never throws. Special levels come
// back packed, their MessagePack decoded only when each is built.
std::shared_ptr<const GameData> readContentSnapshot(std::string_view bytes, const std::string& name,
                                                    std::string& error);
// The same for the file at path.
std::shared_ptr<const GameData> readContentSnapshotFile(const std::string& path, std::string& error);

} // namespace content
