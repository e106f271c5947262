/*
 * Plays the part of an ad service by turning requests into timed reports. Tick has the report
 * thread move the due ones from scheduled_ to queue_, then pumps the queue, whose entries call
 * Dispatch to tell the ad. An Opening report puts an ad other than a banner on the full screen and
 * pauses the engine, until PressClose takes it down and schedules Closed. mutex_ guards the
 * reports and the handshake between the two threads.
 */
#include "platform/device/AdNetwork.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/AdObject.h"
#include "platform/device/Application.h"
#include "platform/device/RewardBasedVideoAd.h"
#include "platform/device/TestAdScreen.h"
#include "platform/device/TestNativeAds.h"

namespace gt {

AdNetwork::AdNetwork(const AdNetworkConfig& config)
    : config_(config),
      fillDraws_(config.seed),
      nativeDraws_(config.seed + 1),
      screen_(std::make_unique<TestAdScreen>()) {
    current_ = this;
    // Started last, when the members that Run uses have been built.
    thread_ = std::thread([this] { Run(); });
}

AdNetwork::~AdNetwork() {
    // Set before the video goes, so that an Unregister during shutdown does not resume the engine.
    // The video is released outside the lock because Unregister takes mutex_ itself.
    shuttingDown_ = true;
    video_.reset();
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock, so the thread cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (current_ == this) current_ = nullptr;
}

void AdNetwork::Configure(const AdNetworkConfig& config) {
    config_ = config;
    // Fill and native content draw from separate generators, so the content drawn does not shift
    // which requests are filled. Reseeding starts both over.
    fillDraws_.seed(config.seed);
    nativeDraws_.seed(config.seed + 1);
}

void AdNetwork::Initialize(const std::string& appId) {
    appId_ = appId.empty() ? "test-app" : appId;
    Log::Infof("Ads: test network (fill %.2f, latency %.2f s, fault %s)", config_.fill,
               config_.latency, AdNetworkConfig::FaultName(config_.fault));
}

double AdNetwork::Now() const {
    // Counts frames rather than scaled game time, so an ad's countdown goes on while the game
    // stands still: frame 90 is 1.5 s.
    return static_cast<double>(Time::FrameCount()) / Time::kStepsPerSecond;
}

int AdNetwork::Register(AdObject* ad) {
    // Only a plain pointer is kept, so an ad has to unregister before it is destroyed.
    ads_[++nextId_] = ad;
    return nextId_;
}

void AdNetwork::Unregister(AdObject* ad) {
    const int id = ad->Id();
    ads_.erase(id);
    nativeDue_.erase(id);
    screen_->RemoveBanner(id);
    if (showing_ == id) {
        showing_ = 0;
        screen_->HideFullScreen();
        // The app comes back from under the ad, unless the whole engine is going.
        if (Engine* e = Engine::Current(); e && !shuttingDown_) e->SetPaused(false);
    }
    std::lock_guard lock(mutex_);
    // Reports already moved to queue_ are not caught here; Dispatch drops them when Find no longer
    // knows the id.
    std::erase_if(scheduled_, [id](const Report& r) { return r.adId == id; });
}

RewardBasedVideoAd& AdNetwork::RewardedVideo() {
    if (!video_) video_ = std::make_unique<RewardBasedVideoAd>();
    return *video_;
}

AdObject* AdNetwork::Find(int id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : it->second;
}

void AdNetwork::Schedule(int adId, AdReportKind kind, double delay, const std::string& message) {
    std::lock_guard lock(mutex_);
    // The two copies share a due time and take consecutive order numbers, so they arrive one right
    // after the other.
    const int copies = config_.fault == AdFault::Duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i)
        scheduled_.push_back({Now() + delay, ++order_, adId, kind, message});
}

// The first check that fails decides the answer. Setup errors are reported with no delay, network
// and fill results after the latency, and a timeout leaves the request without a report.
void AdNetwork::RequestLoad(AdObject& ad) {
    const double wait = config_.latency;
    if (ad.Format() == AdFormat::Native) ++nativeRequests_;
    if (!Initialized())
        return Schedule(ad.Id(), AdReportKind::FailedToLoad, 0, "Ads are not initialised");
    if (ad.UnitId().empty())
        return Schedule(ad.Id(), AdReportKind::FailedToLoad, 0, "Invalid ad unit id");
    if (!Application::IsNetworkReachable())
        return Schedule(ad.Id(), AdReportKind::FailedToLoad, wait, "Network error");
    if (config_.fault == AdFault::Timeout) return;  // asked, never answered
    // The draw lies in [0, 1), so a fill of 1 always succeeds and 0 never does. With NoFill the
    // draw is skipped and the generator stays where it was.
    const bool filled = config_.fault != AdFault::NoFill &&
                        std::uniform_real_distribution<double>(0, 1)(fillDraws_) < config_.fill;
    // The content is stored before Loaded is scheduled, so TakeNativeAd finds it when the report
    // arrives.
    if (filled && ad.Format() == AdFormat::Native) nativeDue_[ad.Id()].push_back(DrawNativeAd());
    if (filled) return Schedule(ad.Id(), AdReportKind::Loaded, wait);
    Schedule(ad.Id(), AdReportKind::FailedToLoad, wait, "No fill");
}

void AdNetwork::QueueNativeAd(NativeAdContent content) {
    nativeScript_.push_back(std::move(content));
}

// Queued content goes out first, in order and without using a random draw.
NativeAdContent AdNetwork::DrawNativeAd() {
    if (!nativeScript_.empty()) {
        NativeAdContent next = std::move(nativeScript_.front());
        nativeScript_.pop_front();
        return next;
    }
    namespace ads = test_native_ads;
    // Both ends of the distribution are included, hence the - 1; there must be at least one
    // creative.
    const int creative = std::uniform_int_distribution<int>(0, ads::Count() - 1)(nativeDraws_);
    NativeAdContent ad = ads::Creative(creative);
    // Real native ads often come without one of their optional parts.
    if (!config_.nativeComplete &&
        std::uniform_real_distribution<double>(0, 1)(nativeDraws_) < 0.4) {
        const int part =
            std::uniform_int_distribution<int>(0, ads::kMissingKinds - 1)(nativeDraws_);
        ad = ads::Without(std::move(ad), static_cast<ads::Missing>(part));
    }
    return ad;
}

std::optional<NativeAdContent> AdNetwork::TakeNativeAd(int adId) {
    auto it = nativeDue_.find(adId);
    if (it == nativeDue_.end() || it->second.empty()) return std::nullopt;
    NativeAdContent ad = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) nativeDue_.erase(it);
    return ad;
}

void AdNetwork::ReportNativeImpression(int serial) {
    ++nativeImpressions_;
    Log::Infof("Ads: native ad %d counted a view", serial);
}

void AdNetwork::ReportNativeClick(int serial) {
    ++nativeClicks_;
    Log::Infof("Ads: native ad %d counted a click", serial);
}

void AdNetwork::RequestShow(AdObject& ad) {
    if (ad.Format() == AdFormat::Banner) {
        screen_->ShowBanner(ad.Id(), [this, id = ad.Id()] { PressBanner(id); });
        return;
    }
    // While an ad is on the full screen, a further request is dropped without a report.
    if (ad.Format() == AdFormat::Native || showing_) return;
    if (config_.fault == AdFault::CloseWithoutOpen)
        return Schedule(ad.Id(), AdReportKind::Closed, 0);
    Schedule(ad.Id(), AdReportKind::Opening, 0);
}

void AdNetwork::PressBanner(int id) {
    if (!Find(id)) return;
    // The advertiser's page would open over the app; the test network opens nothing.
    Schedule(id, AdReportKind::Opening, 0);
    Schedule(id, AdReportKind::Closed, 1);
}

std::vector<int> AdNetwork::VisibleBanners() const {
    return screen_->Banners();
}

void AdNetwork::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Waiting releases mutex_, so Tick can get in. The two sequence numbers differ exactly
        // while a handover is owed.
        wake_.wait(lock, [this] { return stop_ || tickSeq_ != doneSeq_; });
        if (stop_) return;
        HandOverDue(tickTime_);
        doneSeq_ = tickSeq_;
        wake_.notify_all();
    }
}

// Runs with mutex_ held by Run, as it reads and trims scheduled_.
void AdNetwork::HandOverDue(double now) {
    std::vector<Report> due;
    for (const Report& r : scheduled_) {
        // The tolerance absorbs rounding: a delay of 0.2 set at frame 6 is due at 0.1 + 0.2, a
        // hair above the 0.3 of frame 18, and would otherwise slip to frame 19.
        if (r.due <= now + 1e-9) due.push_back(r);
    }
    std::erase_if(scheduled_, [now](const Report& r) { return r.due <= now + 1e-9; });
    std::sort(due.begin(), due.end(), [](const Report& a, const Report& b) {
        // The order number settles equal times, since std::sort does not keep the order of equals.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    lastPoster_ = std::this_thread::get_id();
    for (const Report& r : due) {
        // The report is captured by value because `due` is gone when this method returns.
        queue_.Post([this, r] { Dispatch(r.adId, r.kind, r.message); });
    }
}

void AdNetwork::Tick() {
    {
        std::unique_lock lock(mutex_);
        tickTime_ = Now();
        // The report thread answers within the frame: the same frames always hear the
        // same reports. Most frames have none due, and then there is nothing to hand over:
        // waking the thread and waiting for it every frame cost more than the rest of a
        // headless frame.
        const double now = tickTime_;
        const bool anyDue = std::any_of(scheduled_.begin(), scheduled_.end(),
                                        [now](const Report& r) { return r.due <= now + 1e-9; });
        if (anyDue) {
            ++tickSeq_;
            wake_.notify_all();
            wake_.wait(lock, [this] { return doneSeq_ == tickSeq_; });
        }
    }
    // Pumped after the lock is released, because Dispatch can lead to Schedule, which takes
    // mutex_. The full-screen step comes after it, so an ad presented by the pump gets its
    // countdown in the same frame.
    queue_.Pump();
    AdvanceFullScreen();
}

std::thread::id AdNetwork::LastPoster() const {
    std::lock_guard lock(mutex_);
    return lastPoster_;
}

void AdNetwork::Dispatch(int adId, AdReportKind kind, const std::string& message) {
    AdObject* ad = Find(adId);
    if (!ad) return;
    ad->Deliver(kind, message);
    // The ad may have been destroyed by its own listener.
    if (kind == AdReportKind::Opening && ad->Format() != AdFormat::Banner && Find(adId) == ad)
        Present(*ad);
}

void AdNetwork::Present(AdObject& ad) {
    // Two shows can be requested before either opens. The second ad still hears Opening, but the
    // first keeps the screen.
    if (showing_) return;
    showing_ = ad.Id();
    shownAt_ = Now();
    rewardPaid_ = false;
    screen_->ShowFullScreen(ad.Format(), [this] { PressClose(); });
    if (ad.Format() == AdFormat::RewardedVideo) Schedule(ad.Id(), AdReportKind::Started, 0);
    if (Engine* e = Engine::Current()) e->SetPaused(true);
}

bool AdNetwork::HoldsApp() const {
    return showing_ != 0;
}

bool AdNetwork::CloseControlShown() const {
    return showing_ && Now() - shownAt_ >= config_.closeAfter - 1e-9;
}

void AdNetwork::AdvanceFullScreen() {
    if (!showing_) return;
    // With closeAfter at 5 and the ad shown at 10 s, left reaches 0 at 15 s, when the reward falls
    // due, and -1 at 16 s, when autoClose presses.
    const double left = config_.closeAfter - (Now() - shownAt_);
    screen_->SetCountdown(left);
    if (left > 1e-9) return;
    AdObject* ad = Find(showing_);
    if (ad && ad->Format() == AdFormat::RewardedVideo && !rewardPaid_) {
        // This step runs every frame until the ad closes, so the flag keeps the reward to one per
        // showing.
        rewardPaid_ = true;
        Schedule(showing_, AdReportKind::Rewarded, 0);
    }
    // A headless run takes the close control a second after it shows, as a player would.
    if (config_.autoClose && left <= -1 + 1e-9) PressClose();
}

bool AdNetwork::PressClose() {
    if (!CloseControlShown()) return false;
    // Saved first, because CloseFullScreen resets showing_ and the report still needs the id.
    const int id = showing_;
    CloseFullScreen();
    // Even with no delay the ad hears this from the next Tick, not inside this call, and so after
    // the engine has been told to resume.
    Schedule(id, AdReportKind::Closed, 0);
    return true;
}

void AdNetwork::CloseFullScreen() {
    showing_ = 0;
    screen_->HideFullScreen();
    if (Engine* e = Engine::Current()) e->SetPaused(false);
}

}  // namespace gt
