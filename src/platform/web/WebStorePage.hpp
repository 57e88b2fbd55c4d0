// The browser's way to the store page: a new tab, after the stand-in's check of the address.
#pragma once
#include "platform/system/StorePage.hpp"

namespace pl {

class WebStorePage : public StorePage {
public:
    bool openURL(const std::string& url) override;
};

} // namespace pl
