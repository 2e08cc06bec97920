/*
 * Acts out three ad networks with flags and a clock. Calls to create, load and show change the
 * flags, and advance() is what lets time pass, so that pending loads end and the close control
 * appears. Fill decisions come from one counter in fills(), which makes a run depend on its calls,
 * its steps and its settings alone. At most one full-screen ad is up: startShowing() sets it and
 * closeFullScreen() clears it. draw() paints this state without changing it.
 */
#include "engine/platform/simulated_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/canvas.h"

namespace eng {
namespace {

const char* place(BannerPosition p) { return p == BannerPosition::Top ? "top" : "bottom"; }

std::string extrasOf(const AdRequest& request) {
    std::string out;
    for (auto& [k, v] : request.extras) out += " " + k + "=" + v;
    return out;
}

}  // namespace

void SimulatedAds::record(const std::string& call) {
    // The listener is told whether or not the line is kept, so keepsCalls only decides whether
    // calls() grows.
    if (keepsCalls) calls_.push_back(call);
    if (listener_) listener_(call);
}

// Fill decisions fall evenly over the fill rate (the golden-ratio sequence), the same every run.
bool SimulatedAds::fills(const Network& n) {
    // The draws run 0.618, 0.236, 0.854 and so on: at a fill rate of 0.5 only the second of these
    // fills. The counter is shared by the three networks, so a draw for one shifts the next answer
    // for the others.
    ++draws_;
    // The fraction stays below 1 and the comparison is strict, so a rate of 1 fills every time and
    // a rate of 0 never does.
    return std::fmod(static_cast<double>(draws_) * 0.6180339887498949, 1.0) < n.fillRate;
}

// ---------------------------------------------------------------- what banners and interstitials share

void SimulatedAds::MobileAd::record(const std::string& what) const { ads_.record(std::string(kind_) + " " + std::to_string(id_) + " " + what); }

void SimulatedAds::MobileAd::beginLoad(const AdRequest& request) {
    record("load" + extrasOf(request));
    if (destroyed_) return;
    // Zero means under way. A second call before the load has ended starts the wait again.
    loadingFor_ = 0;
    // With no delay the load ends inside this call. advance(0) passes no time, but it also ends
    // other loads and video waits that are due.
    if (ads_.mobile.delaySeconds <= 0) ads_.advance(0);
}

void SimulatedAds::MobileAd::markDestroyed() {
    destroyed_ = true;
    loaded_ = false;
    // Without this a load under way would still count as pending.
    loadingFor_ = -1;
}

bool SimulatedAds::MobileAd::loadEnds(double seconds) {
    // An idle or destroyed ad returns before the time is added, which keeps -1 as the mark for
    // idle. With a delay of 0.5 and steps of 0.2 the load ends in the third step.
    if (loadingFor_ < 0 || destroyed_ || (loadingFor_ += seconds) < ads_.mobile.delaySeconds) return false;
    loadingFor_ = -1;
    // The result replaces the earlier one. A banner that gets no fill on a later load is no longer
    // loaded, but its visible_ stays as it was.
    loaded_ = ads_.fills(ads_.mobile);
    record(loaded_ ? "loaded" : "no fill");
    return true;
}

// ---------------------------------------------------------------- banners

std::weak_ptr<Banner> SimulatedAds::createBanner(const std::string& unitId, BannerSize, BannerPosition position) {
    // banners_ owns the banner and the caller gets a weak pointer. Ids come from one counter
    // shared with the interstitials, so no two ads have the same number.
    auto b = std::make_shared<SimBanner>(*this, nextId_++, unitId, position);
    // Listed before the line is recorded, so that bannersAlive() counts the new banner too: the
    // first one says alive=1.
    banners_.push_back(b);
    b->record(std::string("create ") + place(position) + " unit=" + unitId + " alive=" + std::to_string(bannersAlive()));
    return b;
}

void SimulatedAds::SimBanner::show() {
    record("show");
    // Before a load has filled, show() leaves no mark on the banner; advance() makes it visible
    // when one does.
    if (loaded_) visible_ = true;
}

void SimulatedAds::SimBanner::hide() {
    record("hide");
    // The ad stays loaded, so show() can bring it back without a new load. A load that fills later
    // also makes it visible again.
    visible_ = false;
}

void SimulatedAds::SimBanner::destroy() {
    // Comes before the line is recorded, so that its count leaves this banner out. The object
    // itself stays in banners_.
    markDestroyed();
    visible_ = false;
    record("destroy alive=" + std::to_string(ads_.bannersAlive()));
}

std::vector<const SimulatedAds::SimBanner*> SimulatedAds::visibleBanners() const {
    // The pointers are borrowed from banners_, oldest first. Two visible banners in one place are
    // both listed.
    std::vector<const SimBanner*> out;
    for (auto& b : banners_)
        if (b->visible()) out.push_back(b.get());
    return out;
}

int SimulatedAds::bannersAlive() const {
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](auto& b) { return !b->destroyed(); }));
}

// ---------------------------------------------------------------- interstitials

std::weak_ptr<Interstitial> SimulatedAds::createInterstitial(const std::string& unitId) {
    // A destroyed interstitial can neither load nor show again: it is let go (unless it is the one
    // up on the screen), or every frame of a long play would pass by every one the game ever made.
    const auto shown = shownInterstitial_.lock();
    // With no interstitial up, `shown` is null and matches no entry. Erasing gives up the
    // ownership held here, so a weak pointer the game still has may no longer lock.
    std::erase_if(interstitials_, [&](const std::shared_ptr<SimInterstitial>& old) { return old->destroyed_ && old != shown; });
    auto i = std::make_shared<SimInterstitial>(*this, nextId_++, unitId);
    interstitials_.push_back(i);
    i->record("create unit=" + unitId);
    return i;
}

// A new load forgets what the last one filled.
void SimulatedAds::SimInterstitial::load(const AdRequest& request) {
    loaded_ = false;
    beginLoad(request);
}

// A shown interstitial is used up: it reports "not loaded" from then on.
void SimulatedAds::SimInterstitial::show() {
    record(std::string("show") + (isLoaded() ? "" : " (not loaded: nothing shows)"));
    // A loaded ad that is refused because another one is up keeps its load and can be shown later.
    if (!isLoaded() || ads_.showingFullScreen()) return;
    loaded_ = false;
    // closeFullScreen() needs a weak pointer to this ad, and the owning list is where the shared
    // pointer to make it from is found.
    std::weak_ptr<SimInterstitial> self;
    for (auto& i : ads_.interstitials_)
        if (i.get() == this) self = i;
    ads_.startShowing(Showing::Interstitial, self);
}

void SimulatedAds::SimInterstitial::destroy() {
    record("destroy");
    // An ad that is up stays up: showing_ is not touched, and closing it still calls its handler.
    markDestroyed();
}

// ---------------------------------------------------------------- the two video networks

void SimulatedAds::start(const std::string& mediaId) {
    record("video start media=" + mediaId);
    // A repeated start is recorded but does not begin the wait again.
    if (videoStarted_) return;
    videoStarted_ = true;
    videoFill_.waited = 0;
    advance(0);
}

// The zone is not looked at: one fill serves them all.
bool SimulatedAds::canShowZone(const std::string&) const { return videoStarted_ && videoFill_.filled; }

void SimulatedAds::showZone(const std::string& zoneId) { showVideo(Showing::Video, videoFill_, canShowZone(zoneId), "video show zone=" + zoneId); }

bool SimulatedAds::isReady() const { return fallbackFill_.filled; }

void SimulatedAds::show() { showVideo(Showing::Fallback, fallbackFill_, isReady(), "fallback show"); }

void SimulatedAds::showVideo(Showing what, VideoFill& fill, bool ready, const std::string& call) {
    record(call + (ready ? "" : " (not ready: nothing shows)"));
    // A ready video that is refused because another ad is up keeps its fill.
    if (!ready || showingFullScreen()) return;
    fill = {};  // the next video takes its time again
    startShowing(what, {});
}

void SimulatedAds::waitForFill(VideoFill& fill, const Network& n, double seconds) {
    // A filled network stops waiting and draws no more. Each call makes at most one draw: with a
    // delay of 0.5, one step of 2 seconds draws once, not four times.
    if (fill.filled || (fill.waited += seconds) < n.delaySeconds) return;
    fill.waited = 0;
    fill.filled = fills(n);
}

// ---------------------------------------------------------------- time and the full screen

void SimulatedAds::advance(double seconds) {
    // The order of these loops is part of the result. All draws come from one counter, so another
    // order would hand the same draws to other ads.
    for (auto& b : banners_)
        if (b->loadEnds(seconds) && b->loaded_) b->visible_ = true;  // a loaded banner shows itself
    for (auto& i : interstitials_) i->loadEnds(seconds);
    if (videoStarted_) waitForFill(videoFill_, video, seconds);
    waitForFill(fallbackFill_, fallback, seconds);
    if (showingFullScreen()) {
        // Comparing before and after records the line once, in the step that crosses
        // closeAfterSeconds. At 0 the control is there from the start and no line is recorded.
        const bool before = closeControlShown();
        shownFor_ += seconds;
        if (!before && closeControlShown()) record("close control shown");
    }
}

void SimulatedAds::startShowing(Showing what, std::weak_ptr<SimInterstitial> interstitial) {
    showing_ = what;
    shownInterstitial_ = std::move(interstitial);
    shownFor_ = 0;
    // Comes last, so that the handler finds the new ad already in place.
    if (sendsAppToBackground && appEvents_) appEvents_(true);
}

void SimulatedAds::closeFullScreen() {
    if (!showingFullScreen()) return;
    const Showing was = showing_;
    // Cleared before the handlers run, so that they already find no full-screen ad up.
    showing_ = Showing::None;
    std::function<void()> closed;
    if (auto i = shownInterstitial_.lock()) {
        i->record("closed");
        // The handler is copied, so calling it below does not need the interstitial to exist any
        // longer.
        closed = i->onClosed_;
    } else {
        record(was == Showing::Video ? "video closed" : "fallback closed");
    }
    shownInterstitial_.reset();
    if (closed) closed();  // the closed notice comes before the return to the foreground
    if (sendsAppToBackground && appEvents_) appEvents_(false);
}

// On a display 1080 wide the control starts at 1080 - 150 - 30 = 900.
Rect SimulatedAds::closeControl(Size display) const { return {display.w - kCloseSize - 30, 30, kCloseSize, kCloseSize}; }

void SimulatedAds::tap(float x, float y, Size display) {
    if (closeControlShown() && closeControl(display).contains(x, y)) closeFullScreen();
}

namespace {

// A banner as an app-install ad looks in a real network: a white creative with the network's "Ad"
// badge and its choices mark in the corners, an icon, a headline, a line, and a button.
void drawBanner(Canvas& canvas, const Rect& c) {
    constexpr Color kPaper{0.99f, 0.99f, 0.98f, 1}, kEdge{0.72f, 0.73f, 0.75f, 1}, kBadge{0.98f, 0.76f, 0.18f, 1};
    constexpr Color kInk{0.13f, 0.13f, 0.14f, 1}, kGrey{0.37f, 0.39f, 0.41f, 1}, kAction{0.10f, 0.45f, 0.91f, 1}, kWhite{1, 1, 1, 1};
    constexpr float kBadgeW = 72, kBadgeH = 44, kMark = 28, kIcon = 110, kActionW = 200, kActionH = 80, kPad = 24;
    canvas.fillRect(c, kPaper);
    canvas.outlineRect(c, kEdge, 2);
    canvas.fillRect({c.x, c.y, kBadgeW, kBadgeH}, kBadge);
    canvas.text("Ad", {c.x, c.y, kBadgeW, kBadgeH}, 28, kInk, Align::Centre);
    const Rect mark{c.x + c.w - kMark - 6, c.y + 6, kMark, kMark};
    canvas.fillEllipse(mark, kAction);
    canvas.text("i", mark, 22, kWhite, Align::Centre);
    const Rect icon{c.x + kBadgeW + kPad, c.y + (c.h - kIcon) / 2, kIcon, kIcon};
    canvas.fillRect(icon, {0.16f, 0.55f, 0.60f, 1});
    canvas.fillEllipse({icon.x + 25, icon.y + 25, icon.w - 50, icon.h - 50}, {0.93f, 0.97f, 0.96f, 1});
    // The text gets what the icon and the button leave. For a creative at x = 60 and 960 wide,
    // textX is 60 + 72 + 24 + 110 + 24 = 290 and textW is 1020 - 200 - 48 - 290 = 482.
    const float textX = icon.x + icon.w + kPad, textW = c.x + c.w - kActionW - 2 * kPad - textX;
    canvas.text("Simulated banner", {textX, c.y + 22, textW, 56}, 40, kInk, Align::Left);
    canvas.text("A test ad from the simulated network", {textX, c.y + 80, textW, 46}, 27, kGrey, Align::Left);
    const Rect action{c.x + c.w - kActionW - kPad, c.y + (c.h - kActionH) / 2 + 6, kActionW, kActionH};
    canvas.fillRect(action, kAction);
    canvas.text("Open", action, 36, kWhite, Align::Centre);
}

}  // namespace

void SimulatedAds::draw(Canvas& canvas) {
    const Size display = canvas.size();
    // Only the newest visible banner of each place shows; older ones live on underneath.
    for (BannerPosition pos : {BannerPosition::Top, BannerPosition::Bottom}) {
        // New banners are appended, so searching from the back finds the newest first.
        auto it = std::find_if(banners_.rbegin(), banners_.rend(), [&](auto& b) { return b->visible() && b->position() == pos; });
        if (it == banners_.rend()) continue;
        const float y = pos == BannerPosition::Top ? 0 : display.h - kBannerHeight;
        drawBanner(canvas, {(display.w - kCreativeWidth) / 2, y + (kBannerHeight - kCreativeHeight) / 2, kCreativeWidth, kCreativeHeight});
    }
    if (!showingFullScreen()) return;
    const Rect all{0, 0, display.w, display.h};
    const bool video = showing_ != Showing::Interstitial;
    canvas.fillRect(all, video ? Color{0.05f, 0.06f, 0.1f, 1} : Color{0.12f, 0.16f, 0.22f, 1});
    canvas.fillRect({24, 24, 96, 52}, {0.98f, 0.76f, 0.18f, 1});  // the network's badge, as on its banners
    canvas.text("Ad", {24, 24, 96, 52}, 36, {0.13f, 0.13f, 0.14f, 1}, Align::Centre);
    canvas.fillRect({display.w / 2 - 160, display.h / 2 - 420, 320, 160}, {0.95f, 0.75f, 0.2f, 1});
    canvas.text("AD", {display.w / 2 - 160, display.h / 2 - 420, 320, 160}, 110, {0.15f, 0.12f, 0.08f, 1}, Align::Centre);
    canvas.text(video ? "Advertisement: a video" : "Advertisement", {40, display.h / 2 - 200, display.w - 80, 140}, 72, {0.95f, 0.95f, 0.92f, 1}, Align::Centre);
    canvas.text(video ? "Watch to the end for a hint" : "Simulated ad: the game waits behind it", {40, display.h / 2 - 40, display.w - 80, 120}, 46,
                {0.75f, 0.78f, 0.82f, 1}, Align::Centre);
    const Rect close = closeControl(display);
    if (closeControlShown()) {
        canvas.fillEllipse(close, {0.95f, 0.95f, 0.92f, 1});
        canvas.text("\u00d7", close, 100, {0.1f, 0.1f, 0.12f, 1}, Align::Centre);
    } else {
        // Rounding up makes the count run 3, 2, 1: with 2.2 of 3 seconds gone, the 0.8 left shows
        // as 1.
        const int left = static_cast<int>(std::ceil(closeAfterSeconds - shownFor_));
        canvas.text(std::to_string(std::max(left, 1)), close, 64, {0.75f, 0.78f, 0.82f, 1}, Align::Centre);
    }
}

}  // namespace eng
