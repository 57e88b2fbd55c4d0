// The rank table and its data file.
#include "infoDetailRank.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/store/DataFile.hpp"
#include "platform/scene/World.hpp"

infoDetailRank* infoDetailRank::instanceInfoDeailRank = nullptr;

void infoDetailRank::Awake() {
    world().resetOnTeardown(instanceInfoDeailRank);
}

void infoDetailRank::Start() { instanceInfoDeailRank = this; }

bool infoDetailRank::readTable(const std::string& path, std::string& error) {
    return pl::readDataFile(path, error, [this](const std::string& text, std::string& e) { return readTableText(text, e); });
}

bool infoDetailRank::readTableText(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    std::vector<std::string> names, icons;
    std::vector<int> rewards;
    if (!j.contains("ranks") || !j["ranks"].is_array() || j["ranks"].empty()) {
        error = "ranks: must list at least one rank";
        return false;
    }
    for (size_t i = 0; i < j["ranks"].size(); ++i) {
        const auto& r = j["ranks"][i];
        const std::string where = "ranks[" + std::to_string(i) + "]";
        if (!r.is_object() || !r.contains("name") || !r["name"].is_string() || r["name"].get<std::string>().empty()) {
            error = where + ".name: must be a non-empty text";
            return false;
        }
        if (!r.contains("icon") || !r["icon"].is_string() || r["icon"].get<std::string>().empty()) {
            error = where + ".icon: must be a non-empty emoji";
            return false;
        }
        names.push_back(r["name"]);
        icons.push_back(r["icon"]);
        if (i + 1 < j["ranks"].size()) {
            if (!r.contains("giveStarRankUp") || !r["giveStarRankUp"].is_number_integer() ||
                r["giveStarRankUp"].get<int>() < 0) {
                error = where + ".giveStarRankUp: must be a whole number of hints, 0 or more";
                return false;
            }
            rewards.push_back(r["giveStarRankUp"]);
        }
    }
    int amounts[5];
    const char* keys[5] = {"expMin", "expMax", "hintMin", "hintMid", "hintMax"};
    for (int k = 0; k < 5; ++k) {
        if (!j.contains(keys[k]) || !j[keys[k]].is_number_integer() || j[keys[k]].get<int>() < 0) {
            error = std::string(keys[k]) + ": must be a whole number, 0 or more";
            return false;
        }
        amounts[k] = j[keys[k]];
    }
    nameRank = std::move(names);
    spriteRank = std::move(icons);
    giveStarRankUp = std::move(rewards);
    expMin = amounts[0];
    expMax = amounts[1];
    hintMin = amounts[2];
    hintMid = amounts[3];
    hintMax = amounts[4];
    return true;
}

int infoDetailRank::clampRank(int rank) const { return std::clamp(rank, 0, lastRank()); }

const std::string& infoDetailRank::nameOf(int rank) const {
    static const std::string none;
    return nameRank.empty() ? none : nameRank[static_cast<size_t>(clampRank(rank))];
}

const std::string& infoDetailRank::spriteOf(int rank) const {
    static const std::string none;
    if (spriteRank.empty()) return none;
    return spriteRank[std::min(static_cast<size_t>(clampRank(rank)), spriteRank.size() - 1)];
}

int infoDetailRank::rankUpReward(int rank) const {
    if (rank < 0 || static_cast<size_t>(rank) >= giveStarRankUp.size()) return 0;
    return giveStarRankUp[static_cast<size_t>(rank)];
}
