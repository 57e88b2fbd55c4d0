// Local stand-ins for the analytics SDK and ad network B's SDK start-up. The program may
// provide its own through World::provide; the answers always come on a later frame.
#pragma once

namespace pl {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // Result of the dependency check-and-repair; 0 means available.
    virtual int checkAndFixDependencies() { ++checks; return status; }
    virtual void setAnalyticsCollectionEnabled(bool on) { collectionEnabled = on; }

    int status = 0; // what the check reports
    bool collectionEnabled = false;
    int checks = 0;
};

class AdNetworkBSdk {
public:
    virtual ~AdNetworkBSdk() = default;
    virtual void initialize() { ++initializations; }
    int initializations = 0;
};

} // namespace pl
