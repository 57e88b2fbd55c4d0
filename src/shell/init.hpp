// Starts the SDKs at launch: ad network B and the analytics dependency check. Nothing in
// the game waits for either.
#pragma once
#include "platform/Component.hpp"
#include "platform/SdkStandIns.hpp"

class init : public pl::Component {
public:
    void Start() override;

private:
    pl::Task startAdNetworkB(pl::AdNetworkBSdk* sdk);
    pl::Task checkAnalytics(pl::AnalyticsSdk* sdk);
    // Used when the program provides no SDK of its own.
    pl::AnalyticsSdk ownAnalytics_;
    pl::AdNetworkBSdk ownAdNetworkB_;
};
