// The game's page in the phone's app store. This stand-in only logs and records the address;
// a desktop program may provide one that hands it to the system's URL handler (never a shell).
#pragma once
#include <string>
#include <vector>

namespace pl {

class StorePage {
public:
    virtual ~StorePage() = default;
    // The application's package identifier, as the store knows it.
    virtual std::string applicationIdentifier() const;
    // False when the address is refused (empty, or with control characters or spaces).
    virtual bool openURL(const std::string& url);

    std::vector<std::string> opened; // every address handed over, oldest first

protected:
    static bool wellFormed(const std::string& url);
};

} // namespace pl
