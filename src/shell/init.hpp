// Starts the SDKs at launch: ad network B and the analytics dependency check. Nothing in
// the game waits for either.
#pragma once
#include "platform/sdk/AnalyticsSdk.hpp"
#include "platform/scene/Component.hpp"

class init : public pl::Component {
public:
    void Start() override;

private:
    pl::Task checkAnalytics(pl::AnalyticsSdk* sdk);
    pl::AnalyticsSdk ownAnalytics_; // used when the program provides none
};
