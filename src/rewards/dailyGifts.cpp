// Reading the calendar's tuning.
#include "dailyGifts.hpp"

#include <nlohmann/json.hpp>

#include "platform/store/DataFile.hpp"

namespace {
constexpr size_t kDays = 7;
constexpr int kMaxGift = 1000;
constexpr int kMaxShift = 1440; // a whole day of minutes
} // namespace

bool dailyGifts::read(const std::string& path, dailyGifts& out, std::string& error) {
    return pl::readDataFile(path, error, [&out](const std::string& text, std::string& e) { return readText(text, out, e); });
}

bool dailyGifts::readText(const std::string& text, dailyGifts& out, std::string& error) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next test
    // refuses.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!j.contains("countGifDaily") || !j["countGifDaily"].is_array() || j["countGifDaily"].size() != kDays) {
        error = "countGifDaily: must list exactly 7 amounts, one per day";
        return false;
    }
    // Filled aside and copied to out only at the end, so a refused file leaves the caller's values
    // as they were.
    dailyGifts read;
    for (size_t i = 0; i < kDays; ++i) {
        const auto& v = j["countGifDaily"][i];
        // The type is tested before the value is read, and the range is tested in long long before
        // the narrowing to int. So 1 and 1000 pass, while 0, 1001 and 2.5 are refused.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kMaxGift) {
            error = "countGifDaily[" + std::to_string(i) + "]: must be a whole number of hints from 1 to " +
                    std::to_string(kMaxGift);
            return false;
        }
        read.countGifDaily.push_back(v.get<int>());
    }
    // This key is optional: without it the shift stays 0, but a bad value refuses the whole file.
    if (j.contains("countDay")) {
        const auto& v = j["countDay"];
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMaxShift) {
            error = "countDay: must be whole minutes from 0 to " + std::to_string(kMaxShift);
            return false;
        }
        read.countDay = v.get<int>();
    }
    out = read;
    return true;
}
