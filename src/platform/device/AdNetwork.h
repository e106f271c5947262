#pragma once
// The desktop's ad network: a simulated one that answers loads after a latency, fills a
// share of them, injects the configured fault, and shows test ads (a strip for banners,
// a full-screen page with a delayed close control). Like a phone's SDK it reports on a
// thread of its own; every report goes through a queue that the engine pumps once a
// frame, so ad objects hear their reports on the main thread. Its clock is the engine's
// frame clock, which is game time in a headless run: the same frames give the same ads.
//
// A full-screen ad pauses the app while it shows and resumes it when closed, through the
// same notifications a phone's ad activity causes.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/AdNetworkConfig.h"
#include "platform/device/AdTypes.h"
#include "platform/device/MainThreadQueue.h"

namespace gt {

class AdObject;
class TestAdScreen;
class RewardBasedVideoAd;

class AdNetwork {
public:
    explicit AdNetwork(const AdNetworkConfig& config);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    static AdNetwork* Current() { return current_; }
    // The engine is going: ads destroyed from now on leave the app as it is.
    void BeginShutdown() { shuttingDown_ = true; }

    void Configure(const AdNetworkConfig& config);
    const AdNetworkConfig& Config() const { return config_; }
    // Set by MobileAds::Initialize; loads before it fail.
    void Initialize(const std::string& appId);
    bool Initialized() const { return !appId_.empty(); }

    // The frame's ad phase: the reporting thread hands over what is due by now, then
    // the main thread hears it.
    void Tick();
    // A full-screen ad is on screen: the app is paused under it.
    bool HoldsApp() const;
    // The full-screen ad's close control, as a tap on it would (once it shows).
    bool PressClose();
    bool CloseControlShown() const;
    // A tap on the banner strip of ad `id`.
    void PressBanner(int id);
    // Shown banners and the full-screen ad on screen (0: none).
    std::vector<int> VisibleBanners() const;
    int FullScreenAd() const { return showing_; }

    // From the ad objects (main thread).
    int Register(AdObject* ad);
    void Unregister(AdObject* ad);
    void RequestLoad(AdObject& ad);
    void RequestShow(AdObject& ad);
    AdObject* Find(int id) const;
    RewardBasedVideoAd& RewardedVideo();

    // Native ads. Tests script what the next filled native loads carry, in order; without
    // a script each filled load draws one of the network's test ads (seeded), some of them
    // missing a part unless the config asks for complete ones.
    void QueueNativeAd(NativeAdContent content);
    // What ad object `adId`'s filled load brought: once per load, then nothing.
    std::optional<NativeAdContent> TakeNativeAd(int adId);
    int NextNativeSerial() { return ++nativeSerial_; }
    // The SDK's counts of what players did with native ads.
    void ReportNativeImpression(int serial);
    void ReportNativeClick(int serial);
    int NativeRequests() const { return nativeRequests_; }
    int NativeImpressions() const { return nativeImpressions_; }
    int NativeClicks() const { return nativeClicks_; }

    // The threads that posted and heard the last report, for the tests of the handover.
    std::thread::id LastPoster() const;
    MainThreadQueue& Queue() { return queue_; }

private:
    struct Report {
        double due;
        int64_t order;
        int adId;
        AdReportKind kind;
        std::string message;
    };
    double Now() const;
    void Schedule(int adId, AdReportKind kind, double delay, const std::string& message = "");
    void Run();
    void HandOverDue(double now);
    void Dispatch(int adId, AdReportKind kind, const std::string& message);
    void Present(AdObject& ad);
    void CloseFullScreen();
    void AdvanceFullScreen();
    NativeAdContent DrawNativeAd();

    static inline AdNetwork* current_ = nullptr;
    AdNetworkConfig config_;
    std::string appId_;
    std::mt19937 fillDraws_;
    // Which test ad a native load gets: a stream of its own, so native ads never shift
    // the fill draws of the other formats.
    std::mt19937 nativeDraws_;
    std::deque<NativeAdContent> nativeScript_;
    std::map<int, std::deque<NativeAdContent>> nativeDue_;  // by ad object
    int nativeSerial_ = 0;
    int nativeRequests_ = 0;
    int nativeImpressions_ = 0;
    int nativeClicks_ = 0;
    std::map<int, AdObject*> ads_;  // main thread only
    int nextId_ = 0;
    MainThreadQueue queue_;
    std::unique_ptr<TestAdScreen> screen_;
    std::unique_ptr<RewardBasedVideoAd> video_;
    int showing_ = 0;
    double shownAt_ = 0;
    bool rewardPaid_ = false;
    bool shuttingDown_ = false;

    // Shared with the reporting thread.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Report> scheduled_;
    int64_t order_ = 0;
    double tickTime_ = 0;
    int64_t tickSeq_ = 0;
    int64_t doneSeq_ = 0;
    bool stop_ = false;
    std::thread::id lastPoster_;
    std::thread thread_;
};

}  // namespace gt
