// What a scene object must offer to receive ad network A's event messages, which the network
// addresses to the object by name.
#pragma once
#include <string>

namespace pl {

class AdNetworkAListener {
public:
    virtual ~AdNetworkAListener() = default;
    virtual void onNetworkAEventReceived(const std::string& ev) = 0;
};

} // namespace pl
