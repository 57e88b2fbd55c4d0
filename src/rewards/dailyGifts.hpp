// The calendar's tuning, read from assets/daily.json: the hints of each of the seven days and
// the minutes the end of the wait is pushed by. Bad data is refused with the field and rule.
#pragma once
#include <string>
#include <vector>

struct dailyGifts {
    std::vector<int> countGifDaily; // exactly seven amounts, each 1 or more
    int countDay = 0;               // minutes, 0 to 1440

    static bool read(const std::string& path, dailyGifts& out, std::string& error);
    static bool readText(const std::string& text, dailyGifts& out, std::string& error);
};
