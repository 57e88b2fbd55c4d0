// Local stand-in for the analytics SDK: a dependency check-and-repair that reports a status
// (0 = available) and the switch that turns collection on. A program may provide its own.
#pragma once

namespace pl {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual int checkAndFixDependencies() { ++checks; return status; }
    virtual void setAnalyticsCollectionEnabled(bool on) { collectionEnabled = on; }

    int status = 0; // what the check reports
    bool collectionEnabled = false;
    int checks = 0;
};

} // namespace pl
