#pragma once
// One ad of one ad unit, as the ads SDK hands it to the game: load it with a request,
// ask whether it has arrived, show it, destroy it. Its reports come from the network's
// own thread and are heard here only on the main thread, in the frame's ad phase.
// A full-screen ad is shown once; load another for the next showing.
#include <string>

#include "platform/device/AdTypes.h"
#include "platform/render/ui/Signal.h"

namespace gt {

class AdObject {
public:
    AdObject(AdFormat format, std::string unitId);
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    void Load(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Nothing happens when no ad has arrived.
    void Show();
    // The ad leaves the screen and no report of it is heard any more.
    void Destroy();
    bool Destroyed() const { return destroyed_; }

    const std::string& UnitId() const { return unitId_; }
    AdFormat Format() const { return format_; }
    int Id() const { return id_; }

    Signal<> OnAdLoaded;
    Signal<std::string> OnAdFailedToLoad;  // the network's message
    Signal<> OnAdOpening;
    Signal<> OnAdClosed;
    Signal<> OnAdLeavingApplication;

    // From the network, on the main thread.
    virtual void Deliver(AdReportKind kind, const std::string& message);

protected:
    void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }

private:
    AdFormat format_;
    std::string unitId_;
    int id_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace gt
