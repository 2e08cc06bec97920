#pragma once
// The ad networks on the desktop and in tests, acting as real ones do: a load fills after a delay,
// or not at all (a fill rate); a shown interstitial or video covers the whole display with its own
// close control, which appears after a few seconds; showing one sends the app to the background and
// closing it brings the app back (the closed notice first). Banners are labelled strips at the top
// or bottom; only the newest visible banner of each place is drawn, though every banner lives until
// it is destroyed, as in a real network. Every call is recorded and told to a listener (traces).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/ads.h"

namespace eng {

class Canvas;

class SimulatedAds : public Ads, public VideoAds, public FallbackVideoAds {
public:
    static constexpr float kBannerHeight = 170;
    // The banner's creative inside its strip: a 320 x 50 banner at three pixels a point, so the
    // app's own frame around the strip shows at its edges.
    static constexpr float kCreativeWidth = 960;
    static constexpr float kCreativeHeight = 150;
    static constexpr float kCloseSize = 150;

    // How one network behaves: a load (or, for the video networks, readiness) comes after
    // `delaySeconds`, and fills with the chance `fillRate`.
    struct Network {
        double delaySeconds = 0.5;
        double fillRate = 1;
    };
    Network mobile, video, fallback;
    double closeAfterSeconds = 3;     // the close control of a full-screen ad appears after this
    bool sendsAppToBackground = true;  // a full-screen ad pauses the app until it is closed
    // Every call is kept for calls() (tests); a long run that only tells them to its listener
    // turns this off, or the list grows by every call for as long as it plays.
    bool keepsCalls = true;

    // What a banner and an interstitial of the mobile network share: their kind and number in the
    // calls, their unit, and a load, which ends once the network's delay has passed and then fills
    // or not.
    class MobileAd {
    public:
        int id() const { return id_; }

    protected:
        MobileAd(SimulatedAds& ads, const char* kind, int id, std::string unit) : ads_(ads), kind_(kind), id_(id), unit_(std::move(unit)) {}
        // Records "<kind> <id> <what>".
        void record(const std::string& what) const;
        // Records the load; one that is not destroyed starts loading.
        void beginLoad(const AdRequest& request);
        // Nothing loads or is loaded from now on.
        void markDestroyed();

        SimulatedAds& ads_;
        bool loaded_ = false, destroyed_ = false;

    private:
        friend class SimulatedAds;
        // Time passes for a load under way: true when it ends now (filled or not, recorded).
        bool loadEnds(double seconds);

        const char* kind_;
        int id_;
        std::string unit_;
        double loadingFor_ = -1;  // seconds a load has been under way; -1: none
    };

    class SimBanner : public Banner, public MobileAd {
    public:
        SimBanner(SimulatedAds& ads, int id, std::string unit, BannerPosition pos) : MobileAd(ads, "banner", id, std::move(unit)), position_(pos) {}
        void load(const AdRequest& request) override { beginLoad(request); }
        void show() override;
        void hide() override;
        void destroy() override;
        bool destroyed() const override { return destroyed_; }
        bool visible() const { return visible_ && !destroyed_; }
        BannerPosition position() const { return position_; }

    private:
        friend class SimulatedAds;
        BannerPosition position_;
        bool visible_ = false;
    };

    class SimInterstitial : public Interstitial, public MobileAd {
    public:
        SimInterstitial(SimulatedAds& ads, int id, std::string unit) : MobileAd(ads, "interstitial", id, std::move(unit)) {}
        void load(const AdRequest& request) override;
        bool isLoaded() const override { return loaded_ && !destroyed_; }
        void show() override;
        void destroy() override;
        bool destroyed() const override { return destroyed_; }
        void setOnClosed(std::function<void()> handler) override { onClosed_ = std::move(handler); }

    private:
        friend class SimulatedAds;
        std::function<void()> onClosed_;
    };

    // The mobile-ads network.
    std::weak_ptr<Banner> createBanner(const std::string& unitId, BannerSize size, BannerPosition position) override;
    std::weak_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    // The video network.
    void start(const std::string& mediaId) override;
    bool canShowZone(const std::string& zoneId) const override;
    void showZone(const std::string& zoneId) override;
    // The fallback video network.
    bool isReady() const override;
    void show() override;

    // Time passes for loads, readiness and the close control.
    void advance(double seconds);
    // A full-screen ad is up: it takes every tap. A tap on its close control (once shown) closes it.
    bool showingFullScreen() const { return showing_ != Showing::None; }
    bool closeControlShown() const { return showingFullScreen() && shownFor_ >= closeAfterSeconds; }
    Rect closeControl(Size display) const;
    void tap(float x, float y, Size display);
    // Closes the full-screen ad as its close control would (whether or not that has appeared).
    void closeFullScreen();

    // The banners and the full-screen ad, drawn by the backend over everything the game draws.
    void draw(Canvas& canvas);

    // "banner 1 create top unit=... alive=1", "banner 1 load npa=1", "interstitial 2 show", ...
    const std::vector<std::string>& calls() const { return calls_; }
    std::vector<const SimBanner*> visibleBanners() const;
    int bannersAlive() const;
    void setListener(std::function<void(const std::string&)> l) { listener_ = std::move(l); }
    // The app's trip to the background and back when a full-screen ad shows and closes.
    void setAppEvents(std::function<void(bool paused)> e) { appEvents_ = std::move(e); }

private:
    enum class Showing { None, Interstitial, Video, Fallback };
    // A video network's readiness: with nothing to show, it tries again each time its delay has
    // passed; a shown video takes its time again.
    struct VideoFill {
        double waited = 0;
        bool filled = false;
    };
    void record(const std::string& call);
    bool fills(const Network& n);
    void waitForFill(VideoFill& fill, const Network& n, double seconds);
    // Records `call`, and shows the video when it is `ready` and nothing else is up.
    void showVideo(Showing what, VideoFill& fill, bool ready, const std::string& call);
    void startShowing(Showing what, std::weak_ptr<SimInterstitial> interstitial);

    std::vector<std::shared_ptr<SimBanner>> banners_;
    std::vector<std::shared_ptr<SimInterstitial>> interstitials_;
    std::vector<std::string> calls_;
    std::function<void(const std::string&)> listener_;
    std::function<void(bool)> appEvents_;
    int nextId_ = 1;
    long draws_ = 0;  // fill decisions so far: spread evenly over the fill rate, the same every run
    // The video networks: started or not, and how long until they are ready.
    bool videoStarted_ = false;
    VideoFill videoFill_, fallbackFill_;
    Showing showing_ = Showing::None;
    std::weak_ptr<SimInterstitial> shownInterstitial_;
    double shownFor_ = 0;
};

}  // namespace eng
